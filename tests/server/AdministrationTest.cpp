/*
 * Tests how the community server is controlled from outside its normal requests. Faults are set
 * over HTTP in test mode and checked on the replies that follow, administration commands run as
 * separate processes on one data directory, and a stop is sent to a server at awkward moments. The
 * command line test is one long sequence in which each step relies on the data left by the steps
 * before it.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <future>

#include "Process.h"
#include "ServerFixture.h"
#include "game/online/ReplyXml.h"

namespace bw::test {
namespace {

using TestModeTest = ServiceTest;

// Each fault is set through a plain HTTP client and then met by the game client. A further request
// after some of the faults shows that the reply is normal again.
TEST_P(TestModeTest, TheFaultSwitchShapesTheNextReplyOnly) {
    server::ServerConfig c = config;
    c.testMode = true;
    Start(c);
    httplib::Client t("127.0.0.1", port);
    // ASSERT_TRUE inside the lambda leaves the lambda only; the test itself goes on with the next
    // line.
    const auto fault = [&](const std::string& body) {
        auto r = t.Post("/test/fault", body, "application/x-www-form-urlencoded");
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, 200);
    };
    GameClient game = Client();
    fault("status=503");
    EXPECT_EQ(game.GETSecure("/stats.xml").status, 503);
    EXPECT_EQ(game.GETSecure("/stats.xml").status, 200);

    // In a form body the plus sign stands for a space, hence "Internal oops" below. That text is
    // no XML reply, so `parsed` must be false although the status is 200.
    fault("body=Internal+oops&status=200");
    Exchange odd = game.GETSecure("/stats.xml");
    EXPECT_EQ(odd.status, 200);
    EXPECT_EQ(odd.body, "Internal oops");
    EXPECT_FALSE(odd.parsed);

    fault("delay_ms=300");
    // The clock starts after the fault is set, so the measured time covers the delayed request
    // alone.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(game.GETSecure("/stats.xml").status, 200);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(300));

    fault("drop_cookie=1");
    Exchange made = game.SignUp("dee", "dee@example.org", "12345678");
    EXPECT_EQ(made.status, 200);
    EXPECT_TRUE(made.setCookie.empty());
    EXPECT_FALSE(game.GETSecure("/users/sign_in.xml").setCookie.empty());

    fault("android=1.5&iphone=2&pc=1.47");
    Exchange stats = game.GETSecure("/stats.xml");
    EXPECT_FLOAT_EQ(stats.reply.KVBuilderVersion->Android, 1.5f);
    EXPECT_FLOAT_EQ(stats.reply.KVBuilderVersion->Iphone, 2.0f);
    EXPECT_FLOAT_EQ(stats.reply.KVBuilderVersion->PC, 1.47f);
    // Osx was not named in the fault and must keep its ordinary value while the other three
    // change.
    EXPECT_FLOAT_EQ(stats.reply.KVBuilderVersion->Osx, 1.46f);

    fault("status=500");
    // Clears the fault before any game request has used it up.
    t.Post("/test/clear", "", "application/x-www-form-urlencoded");
    EXPECT_EQ(game.GETSecure("/stats.xml").status, 200);
}

TEST_P(TestModeTest, WithoutTestModeThereIsNoSwitchAndTestModeStaysOnLoopback) {
    httplib::Client t("127.0.0.1", port);
    auto r = t.Post("/test/fault", "status=500", "application/x-www-form-urlencoded");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 404);
    EXPECT_EQ(Client().GETSecure("/stats.xml").status, 200);
    server::ServerConfig open = config;
    open.testMode = true;
    open.host = "0.0.0.0";
    // Port 0 lets the system choose a free port, so a failing Bind can't be blamed on a port
    // already in use.
    open.port = 0;
    server::CommunityServer exposed(*store, open);
    EXPECT_FALSE(exposed.Bind());
}

INSTANTIATE_TEST_SUITE_P(Backends, TestModeTest, ::testing::Values(Backend::Sqlite), BackendName);

// The command line: an administrator, removals, and a clean stop.
TEST(ServerCommandLine, AdministersTheSameDataItServes) {
    TempDir dir;
    std::string out;
    // The password goes in as a line on standard input, not as an argument.
    ASSERT_EQ(RunServerCommand({"--data", dir.path(), "--create-admin", "root@example.org", "Root"},
                               "adminpass1\n", out),
              0)
        << out;
    // RunServerCommand appends to `out`, so it is emptied to keep earlier output out of later
    // failure messages.
    out.clear();
    EXPECT_NE(RunServerCommand({"--data", dir.path(), "--create-admin", "root@example.org", "Root"},
                               "adminpass1\n", out),
              0);
    // The address is new this time, which leaves the short password as the reason for the refusal.
    EXPECT_NE(RunServerCommand({"--data", dir.path(), "--create-admin", "x@example.org", "X"},
                               "short\n", out),
              0);

    int project = 0, annId = 0;
    {
        // The block ends this server before the removal commands open the same directory.
        ServerProcess s({"--data", dir.path(), "--port", "0"});
        ASSERT_TRUE(s.running());
        GameClient ann(s.port(), "boxwrightreferencecommunityclient01");
        Exchange made = ann.SignUp("ann", "ann@example.org", "12345678");
        annId = made.reply.UserProfile->ID;
        project = ann.PostCreateProject("p", "d", SampleProjectFile(), SamplePng())
                      .reply.KVBuilderProject->id;
        ann.PostCreateProject("q", "d", SampleProjectFile(), SamplePng());
        // The administrator removes anybody's project.
        GameClient root(s.port(), "boxwrightreferencecommunityclient01");
        ASSERT_EQ(root.SignIn("root@example.org", "adminpass1").status, 200);
        // "q" was posted right after "p" on fresh data, so its id is the next number.
        EXPECT_EQ(root.DeleteMethod("/kvb_projects/" + std::to_string(project + 1) + ".xml").status,
                  200);
        // Signal returns a wait status. Exit code 0 means the server handled SIGTERM itself; being
        // ended by the signal, or killed after the time limit, fails here.
        const int status = s.Signal(SIGTERM);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
    out.clear();
    EXPECT_EQ(RunServerCommand({"--data", dir.path(), "--remove-project", std::to_string(project)},
                               "", out),
              0)
        << out;
    EXPECT_NE(RunServerCommand({"--data", dir.path(), "--remove-project", std::to_string(project)},
                               "", out),
              0);
    EXPECT_EQ(RunServerCommand({"--data", dir.path(), "--remove-user", "ann@example.org"}, "", out),
              0)
        << out;
    // The account was already removed by its address, so looking for it by number must fail.
    EXPECT_NE(
        RunServerCommand({"--data", dir.path(), "--remove-user", std::to_string(annId)}, "", out),
        0);
    // A new process has to read the removals from disk. The total is 0 because "p" went by command
    // and "q" through the administrator.
    ServerProcess s({"--data", dir.path(), "--port", "0"});
    GameClient ann(s.port(), "boxwrightreferencecommunityclient01");
    EXPECT_EQ(ann.SignIn("ann@example.org", "12345678").status, 401);
    EXPECT_EQ(
        ann.GETSecure("/kvb_projects.xml?search=&s=t&v=1.46&page=1").reply.ProjectListing->Total,
        0);
}

// A stop is never lost, whether it comes before the serving loop begins or while the loop is on
// its way in (the command line's SIGTERM right after the port line): Listen ends either way.
TEST(ServerStop, EndsListenWhenItComesBeforeOrAsServingBegins) {
    TempDir dir;
    server::Store store(server::Database::OpenSqlite(dir / "stop.sqlite3", 2));
    store.Migrate();
    server::ServerConfig config;
    config.port = 0;
    config.threads = 2;
    for (bool stopFirst : {true, false}) {
        SCOPED_TRACE(stopFirst ? "stop, then listen" : "listen and stop at once");
        server::CommunityServer s(store, config);
        ASSERT_TRUE(s.Bind());
        if (stopFirst) s.Stop();
        // The future from std::async waits in its destructor until Listen returns. It is declared
        // after the server, so it is destroyed first and Listen can't outlive the object it runs
        // on.
        auto served = std::async(std::launch::async, [&] { s.Listen(); });
        if (!stopFirst) s.Stop();
        const bool ended = served.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
        EXPECT_TRUE(ended) << "the stop was lost and the server went on serving";
        if (!ended) {
            // Reached when the stop was lost. Stop is repeated until Listen returns, because the
            // future's destructor would otherwise block forever and hide the failure.
            while (served.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready)
                s.Stop();
        }
    }
}

}  // namespace
}  // namespace bw::test
