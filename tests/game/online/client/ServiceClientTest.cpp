// The game's service client against the real community server, started here on 127.0.0.1 in its
// test mode, and the messages panel and achievements page it feeds.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <string>
#include <vector>

#include "engine/platform/Settings.h"
#include "game/online/client/AchievementsUI.h"
#include "game/online/client/ErrorsUI.h"
#include "game/online/client/ServerHandler.h"
#include "game/shell/AlertConfirm.h"
#include "game/shell/SlidingWindow.h"
#include "tests/server/Process.h"
#include "tests/support/GameHarness.h"
#include "tests/support/TempDir.h"

namespace bw {
namespace {

using test::GameHarness;

struct Row {
    ReportKind kind;
    std::string text;
    // The defaulted comparison covers kind and text, so whole lists of rows can be compared in one
    // check, order included.
    bool operator==(const Row&) const = default;
};

// Takes the rows in the order shown and copies their texts, so the list can be kept while the
// panel goes on ageing its rows.
std::vector<Row> Rows() {
    std::vector<Row> out;
    if (auto* ui = ErrorsUI::instance)
        for (ErrorTypeRow* r : ui->Shown()) out.push_back({r->kind, r->text});
    return out;
}

class ServiceClient : public ::testing::Test {
protected:
    // The closing Clear removes whatever starting the game reported, so each test begins with an
    // empty panel and can compare full lists.
    void SetUp() override {
        game = std::make_unique<GameHarness>(GameHarness::Options{.ownDataFolder = true});
        server = std::make_unique<test::ServerProcess>(
            std::vector<std::string>{"--data", data.path(), "--port", "0", "--test-mode"});
        ASSERT_TRUE(server->running());
        h = ServerHandler::instance;
        ASSERT_NE(h, nullptr);
        h->host = "http://127.0.0.1:" + std::to_string(server->port());
        game->Frames(2);
        Clear();
    }

    // Frames run while replies arrive; every request started finishes (or the test fails).
    void Wait() {
        // Frames run between the waits because a completion may start further requests or change
        // the panel. The limit of 20 seconds turns a hanging request into a failure.
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (h->InFlight() > 0 && std::chrono::steady_clock::now() < until) {
            h->WaitForReplies(5);
            game->Frames(1);
        }
        ASSERT_EQ(h->InFlight(), 0u) << "a request did not finish";
    }

    // Tells the service how to answer the next request. The wait makes sure that the setting has
    // arrived, and Clear removes rows so that they are not taken for results of the step under
    // test. It runs over four seconds of game time, so call it before starting anything timed.
    void Fault(const WebForm& f) {
        h->POST(h->host + "/test/fault", f);
        Wait();
        Clear();
    }

    // Rows and alerts of earlier steps out of the way.
    void Clear() {
        // Rows live three seconds, which is 180 frames, so 260 outlast even one added just now. An
        // alert does not go away by itself and is acknowledged; two more frames let that take
        // effect.
        game->Frames(260);
        if (auto* a = AlertConfirm::instance; a && a->showing()) a->Acknowledge();
        game->Frames(2);
        ASSERT_TRUE(Rows().empty());
    }

    // A new account, signed in: its cookie is stored.
    void SignUp(const std::string& name = "Tester") {
        // Posts straight to the service instead of using the account window, so these tests depend
        // on the handler alone. The flag stays false if the reply fails or never comes.
        bool done = false;
        h->POST(h->host + "/users.xml",
                {{"user[name]", name},
                 {"user[email]", name + "@example.org"},
                 {"user[password]", "correct horse battery"},
                 {"user[password_confirmation]", "correct horse battery"}},
                [&](const RequestResult& r) { done = r.ok(); });
        Wait();
        ASSERT_TRUE(done);
    }

    // Turns a request into a plain call. The callback writes to locals, which is sound because
    // Wait runs before they go out of scope. The flag catches a request that ended without calling
    // its completion. By default the stored session goes along.
    RequestResult Get(const std::string& path, bool secure = true) {
        RequestResult got;
        bool done = false;
        auto cb = [&](const RequestResult& r) {
            got = r;
            done = true;
        };
        if (secure)
            h->GETSecure(h->host + path, cb);
        else
            h->GET(h->host + path, cb);
        Wait();
        EXPECT_TRUE(done);
        return got;
    }

    test::TempDir data;
    std::unique_ptr<GameHarness> game;
    std::unique_ptr<test::ServerProcess> server;
    ServerHandler* h = nullptr;
};

TEST_F(ServiceClient, UnauthorizedShowsOneNotLoggedInPlusTheBodysErrors) {
    // An empty fault means the service answers by its own rules. The second body has two further
    // errors, and they must follow the single "Not Logged In" in the order of the body.
    struct Case {
        const char* what;
        WebForm fault;
        std::vector<Row> rows;
    } cases[] = {
        // The service's own 401 carries the sign-in reminder, which is not repeated.
        {"own projects without a session", {}, {{ReportKind::Error, "Not Logged In"}}},
        {"a 401 with further errors",
         {{"status", "401"},
          {"body",
           "<APIReturn><errors><error>Session ended</error><error>Sign in again</error>"
           "</errors></APIReturn>"}},
         {{ReportKind::Error, "Not Logged In"},
          {ReportKind::Error, "Session ended"},
          {ReportKind::Error, "Sign in again"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.fault.empty()) Fault(c.fault);
        // Taken after Fault, because setting a fault is a request of its own and may replace the
        // last reply.
        APIReturn before = h->lastApiReturn;
        RequestResult r = Get("/my_projects.xml");
        EXPECT_EQ(r.response.status, 401);
        EXPECT_EQ(r.response.error, "401 Unauthorized");
        EXPECT_EQ(Rows(), c.rows);
        // A failed request leaves the last reply alone and hands its completion nothing parsed.
        EXPECT_FALSE(r.reply.UserProfile);
        EXPECT_EQ(h->lastApiReturn.GetWWW(), before.GetWWW());
        Clear();
    }
}

TEST_F(ServiceClient, TheCookieKeepsItsPairsAndSurvivesARepliesWithoutOne) {
    // Starting from "unset" proves that the cookie found below came with the sign-up reply.
    Settings::SetString("cookie", "unset");
    SignUp();
    std::string cookie = Settings::GetString("cookie");
    ASSERT_EQ(cookie.rfind("bw_session=", 0), 0u) << cookie;
    EXPECT_EQ(cookie.find(';'), std::string::npos) << "attributes were stored: " << cookie;
    Clear();

    // The session goes back: the statistics name the signed-in user.
    RequestResult stats = Get("/stats.xml");
    ASSERT_TRUE(stats.reply.UserProfile);
    EXPECT_EQ(stats.reply.UserProfile->Name, "Tester");
    EXPECT_TRUE(h->IsLoggedIn());

    // The next reply carries no cookie. The stored one must stay as it is, or one such reply would
    // sign the player out.
    Fault({{"drop_cookie", "1"}});
    Get("/stats.xml");
    EXPECT_EQ(Settings::GetString("cookie"), cookie);
}

TEST(CookieHeader, AnyLetterCaseReplacesTheStoredPairsOnly) {
    GameHarness game({.ownDataFolder = true});
    ServerHandler* h = ServerHandler::instance;
    ASSERT_NE(h, nullptr);
    // The cases run in order on one stored value: the last two expect what the second left, so
    // they cannot be reordered. Two headers join into "s=2; t=3" and replace the old pairs as a
    // whole. A value with a line break is dropped, since it would begin a new header when sent
    // back.
    struct Case {
        std::vector<std::pair<std::string, std::string>> headers;
        std::string stored;
    } cases[] = {
        {{{"set-cookie", "s=1; Path=/; HttpOnly"}}, "s=1"},
        {{{"SET-COOKIE", "s=2; SameSite=Lax"}, {"Set-Cookie", "t=3"}}, "s=2; t=3"},
        {{{"Content-Type", "text/xml"}}, "s=2; t=3"},          // none: kept
        {{{"Set-Cookie", "bad\r\nInjected: 1"}}, "s=2; t=3"},  // nothing usable: kept
    };
    Settings::SetString("cookie", "old=0");
    for (const auto& c : cases) {
        // The response is made by hand and given straight to the parser, so these header forms
        // need no server.
        auto www = std::make_shared<WebResponse>();
        www->status = 200;
        www->headers = c.headers;
        h->UpdateParsedResult("<APIReturn/>", www);
        EXPECT_EQ(Settings::GetString("cookie"), c.stored);
    }
    // "empty" and "unset" send no cookie at all.
    for (const char* none : {"empty", "unset", ""}) {
        Settings::SetString("cookie", none);
        EXPECT_EQ(ServerHandler::CookieToSend(), "");
    }
    // Attributes are dropped on sending as well, so a stored value that still contains them gives
    // just its name and value pair.
    Settings::SetString("cookie", "s=2; Path=/; Expires=Wed");
    EXPECT_EQ(ServerHandler::CookieToSend(), "s=2");
}

TEST_F(ServiceClient, ANonXmlSuccessGivesAnEmptyReply) {
    // Shows that this address normally yields a version, so its absence below is due to the
    // changed body.
    Get("/stats.xml");  // a real reply first
    ASSERT_TRUE(h->lastApiReturn.KVBuilderVersion);
    Clear();
    Fault({{"body", "this is not XML"}});
    RequestResult r = Get("/stats.xml");
    EXPECT_TRUE(r.ok());
    EXPECT_FALSE(r.reply.KVBuilderVersion);
    EXPECT_FALSE(h->lastApiReturn.KVBuilderVersion);
    EXPECT_FALSE(h->lastApiReturn.UserProfile);
    // The raw text is still kept although nothing could be parsed from it. Such a reply also
    // causes neither a row nor an alert, because the transfer itself succeeded.
    EXPECT_EQ(h->results, "this is not XML");
    EXPECT_TRUE(Rows().empty());
    EXPECT_FALSE(AlertConfirm::instance->showing());
}

TEST_F(ServiceClient, ANewerVersionShowsTheUpdateNotice) {
    // Android is announced as version 9 in each case and must be ignored on a PC: with pc at 1.46
    // or 1.2 there is no notice. Versions compare as decimal numbers, so 1.5 is newer than 1.46.
    struct Case {
        const char* pc;
        bool notice;
    } cases[] = {{"1.5", true}, {"1.46", false}, {"1.2", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pc);
        Fault({{"pc", c.pc}, {"android", "9"}});
        Get("/stats.xml");
        auto* a = AlertConfirm::instance;
        EXPECT_EQ(a->showing(), c.notice);
        if (c.notice) {
            EXPECT_EQ(a->message, "There is a new update available, consider updating this game");
            EXPECT_EQ(a->actionURL, ServerSettings::kDefaultStore);
        }
        // Acknowledges the notice, which would otherwise still be showing when the next case
        // checks for none.
        Clear();
    }
}

TEST_F(ServiceClient, RequestsFinishingOutOfOrderEachReachTheirOwnCompletion) {
    SignUp();
    Clear();
    // The delay holds one request for 1.5 seconds, and the statistics request takes it because it
    // is sent first.
    Fault({{"delay_ms", "1500"}});
    std::vector<std::string> order;
    RequestResult slow, quick;
    h->GETSecure(h->host + "/stats.xml", [&](const RequestResult& r) {
        order.push_back("stats");
        slow = r;
    });
    // The held request reaches the service first; the second is sent while it waits.
    for (int i = 0; i < 30; ++i) {
        // Thirty rounds of at most 10 ms wait about 0.3 seconds, long enough for the first request
        // to arrive and far below its delay. The assertion after the loop confirms that it is
        // still held; otherwise the order would prove nothing.
        h->WaitForReplies(10);
        game->Frames(1);
    }
    ASSERT_TRUE(order.empty());
    h->GETSecure(h->host + "/game_tasks.xml", [&](const RequestResult& r) {
        order.push_back("tasks");
        quick = r;
    });
    Wait();
    ASSERT_EQ(order, (std::vector<std::string>{"tasks", "stats"}));
    // Each reply must hold its own part and lack the other's. A completion that read the shared
    // last reply would fail here.
    EXPECT_TRUE(quick.reply.GameTasks);
    EXPECT_FALSE(quick.reply.KVBuilderVersion);
    EXPECT_TRUE(slow.reply.KVBuilderVersion);
    EXPECT_FALSE(slow.reply.GameTasks);
    EXPECT_NE(quick.url, slow.url);
}

TEST_F(ServiceClient, AStoppedServerGivesTheConnectionMessageAndTheGameGoesOn) {
    int closed = 0;
    // Replaced by a counter, so an attempt to close the program is recorded instead of ending the
    // test run.
    h->closeApp = [&] { ++closed; };
    server->Signal(SIGTERM);
    RequestResult r = Get("/stats.xml");
    EXPECT_FALSE(r.ok());
    // Status 0 means that no HTTP answer came at all, unlike a 404 or 500 from a running service.
    EXPECT_EQ(r.response.status, 0);
    EXPECT_NE(r.response.error.find("Cannot connect to destination host"), std::string::npos);
    auto* a = AlertConfirm::instance;
    ASSERT_TRUE(a->showing());
    EXPECT_EQ(a->message, "Cannot connect to server.  Please try again later.");
    EXPECT_TRUE(h->cannotConnect);
    // Closing could hang on the player's acknowledgement, so the counter is checked after it and
    // two more frames.
    a->Acknowledge();
    game->Frames(2);
    EXPECT_EQ(closed, 0) << "the program must not close on a network error";
    // Nothing closed: the game still places parts and runs.
    Status s = game->Run("add_part(0, 0, ground_height(0) + 3) frames(5) return parts()");
    EXPECT_TRUE(s) << s.error;
    EXPECT_TRUE(game->Run("assert(#parts() == 1, 'the part was not placed')"));
}

TEST_F(ServiceClient, AFailedDownloadReportsWhyAndChangesNothing) {
    // The first case fails in transfer with a 404. In the second the transfer succeeds and the
    // contents are refused, so a good status alone must not count as a download.
    struct Case {
        const char* what;
        WebForm fault;
        std::string file;
        const char* reason;
    } cases[] = {
        {"missing on the service", {}, "kvb_projects/424242/project.kvb", "404 Not Found"},
        {"not a project", {{"body", "garbage bytes"}}, "stats.xml", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.fault.empty()) Fault(c.fault);
        // Gives the world something to lose. Parts add up over the cases, so the later check asks
        // for at least one and not for an exact number.
        game->Run("add_part(0, 0, ground_height(0) + 3) frames(2)");
        KVBuilderProject p;
        p.id = 424242;
        p.urlfile = c.file;
        // Starts as true so that only the completion can make it false.
        bool ok = true;
        h->Download(p, [&](bool result) { ok = result; });
        Wait();
        EXPECT_FALSE(ok);
        bool reported = false;
        for (const Row& row : Rows())
            if (row.kind == ReportKind::Error && row.text.rfind("File Download Error:", 0) == 0) {
                reported = true;
                EXPECT_NE(row.text.find(c.reason), std::string::npos) << row.text;
            }
        EXPECT_TRUE(reported);
        EXPECT_TRUE(game->Run("assert(#parts() >= 1, 'the world was changed')"));
        Clear();
    }
}

TEST_F(ServiceClient, TheAchievementsPageListsTheServersTasks) {
    SignUp();
    Clear();
    auto* page = AchievementsUI::instance;
    ASSERT_NE(page, nullptr);
    // The test sends no request for tasks itself. Sliding the window in is what makes the page
    // fetch them, and the wait lets the rows be built.
    page->object()->GetComponent<SlidingWindow>()->SlideIn();
    Wait();
    ASSERT_FALSE(page->rows.empty());
    EXPECT_FALSE(page->statusShown);
    for (auto& r : page->rows) {
        EXPECT_FALSE(r->nameText.empty());
        EXPECT_GE(r->progressBarScale, 0);
        EXPECT_LE(r->progressBarScale, 1);
    }
}

TEST(SecretsTravel, OnlyOverHttpsOrToThisMachine) {
    struct Case {
        const char* url;
        bool safe;
    } cases[] = {
        {"https://community.example/users/sign_in.xml", true},
        {"http://127.0.0.1:3000/users/sign_in.xml", true},
        {"http://localhost/x", true},
        {"http://[::1]:80/x", true},
        {"http://community.example/x", false},
        {"http://127.0.0.1.evil.example/x", false},
        {"http://user@127.0.0.1.example/x", false},
        {"ftp://127.0.0.1/x", false},
    };
    for (const auto& c : cases) EXPECT_EQ(ServerHandler::SafeForSecrets(c.url), c.safe) << c.url;

    // A password for a plain-http service elsewhere never leaves: refused before the network.
    GameHarness game({.ownDataFolder = true});
    ServerHandler* h = ServerHandler::instance;
    RequestResult got;
    h->POSTFORM("http://community.example/users/sign_in.xml",
                {{"user[email]", "a@b.c"}, {"user[password]", "secret"}},
                [&](const RequestResult& r) { got = r; });
    // Waiting zero time is enough because the refusal is made locally. An untouched result would
    // also fail ok(), so the check for the error text is what proves that the completion ran.
    h->WaitForReplies(0);
    EXPECT_FALSE(got.ok());
    EXPECT_NE(got.response.error.find("plain http"), std::string::npos);
}

// The code is put into the login address as the state value, so it may hold only characters that
// need no escaping. Two calls must differ, or two logins could share one code.
TEST(LinkCode, SixtyFourLettersOrDigitsThatDiffer) {
    std::string a = ServerHandler::GenerateRandomString(),
                b = ServerHandler::GenerateRandomString();
    ASSERT_EQ(a.size(), 64u);
    for (char c : a) EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c))) << c;
    EXPECT_NE(a, b);
}

TEST(MessagesPanel, ErrorsMergeAndAgeAgainWarningsAndFeedbackDoNot) {
    GameHarness game;
    ErrorsUI* ui = ErrorsUI::instance;
    ASSERT_NE(ui, nullptr);
    // Two equal errors become one row, while two equal warnings stay two. The rows then appear in
    // the order of these calls.
    ui->AddErrors({"Broken", "Broken"});
    ui->AddWarnings({"Careful", "Careful"});
    ui->AddFeedback({"finished"});
    game.Frames(2);
    EXPECT_EQ(Rows(), (std::vector<Row>{{ReportKind::Error, "Broken"},
                                        {ReportKind::Warning, "Careful"},
                                        {ReportKind::Warning, "Careful"},
                                        {ReportKind::Feedback, "finished"}}));
    // Frames run at 60 a second. The repeat comes at frame 122, about 2 seconds in, so this row
    // now lasts until about frame 302 while the others end near 182.
    game.Frames(120);  // two seconds in, the error comes again and starts its three seconds anew
    ui->AddErrors({"Broken"});
    EXPECT_EQ(ui->rows.size(), 1u);
    game.Frames(90);  // 3.5 s: the others have gone, the repeated error stays
    EXPECT_EQ(Rows(), (std::vector<Row>{{ReportKind::Error, "Broken"}}));
    // After 90 and 120 frames the repeated error is 210 frames old, which is 3.5 seconds and past
    // its three. It has to leave both the display and the list of rows.
    game.Frames(120);
    EXPECT_TRUE(Rows().empty());
    EXPECT_TRUE(ui->rows.empty());
}

TEST(AchievementRow, BarIsClampedAndTheTrophyShowsAtTheGoal) {
    GameHarness game;
    // The bar is our value over the needed one, held between 0 and 1: 5/10 gives 0.5, 12/10 gives
    // 1 and -3/10 gives 0. A goal of 0 counts as reached, so 0/0 gives a full bar and the trophy
    // instead of a division by zero.
    struct Case {
        int our, needed;
        float bar;
        bool trophy;
    } cases[] = {{5, 10, 0.5f, false}, {10, 10, 1, true}, {12, 10, 1, true},
                 {0, 0, 1, true},      {0, 10, 0, false}, {-3, 10, 0, false}};
    for (const auto& c : cases) {
        AchievementRow row;
        GameTask t;
        t.name = "Builder";
        t.ourValue = c.our;
        t.neededValue = c.needed;
        row.Setup(t);
        SCOPED_TRACE(std::to_string(c.our) + "/" + std::to_string(c.needed));
        EXPECT_FLOAT_EQ(row.progressBarScale, c.bar);
        EXPECT_EQ(row.trophyShown, c.trophy);
        EXPECT_EQ(row.progressPanelShown, !c.trophy);
        // The number shown is not clamped as the bar is: 12 of 10 reads "12" and -3 reads "-3".
        EXPECT_EQ(row.ourValueText, std::to_string(c.our));
    }
}

}  // namespace
}  // namespace bw
