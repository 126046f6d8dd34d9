#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <fstream>

#include "ServerFixture.h"
#include "server/Crypto.h"
#include "server/Forms.h"
#include "tests/server/FakeProvider.h"

namespace bw::test {
namespace {

using RefusalTest = ServiceTest;

const char* const kSignInFirst = "You need to sign in or sign up before continuing.";

TEST_P(RefusalTest, WithoutSessionEveryUserRequestIs401WithTheReminder) {
    GameClient owner = NewUser("owner");
    const std::string id = std::to_string(Publish(owner, "Kept"));
    for (const char* cookie :
         {"unset", "empty",
          "bw_session=0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef",
          "bw_session=' OR 1=1 --"}) {
        GameClient anon = Client();
        anon.cookie = cookie;
        const struct {
            const char* what;
            Exchange e;
        } cases[] = {
            {"my projects", anon.GETSecure("/my_projects.xml")},
            {"tasks", anon.GETSecure("/game_tasks.xml")},
            {"vote up", anon.GETSecure("/kvb_projects/" + id + "/vote_up.xml")},
            {"vote down", anon.GETSecure("/kvb_projects/" + id + "/vote_down.xml")},
            {"share", anon.GETSecure("/social_shared")},
            {"delete", anon.DeleteMethod("/kvb_projects/" + id + ".xml")},
            {"profile",
             anon.PatchForm("/users/1", {{"user[name]", "x"}, {"user[email]", "x@example.org"}})},
            {"publish", anon.PostCreateProject("t", "d", SampleProjectFile(), SamplePng())},
        };
        for (const auto& c : cases) {
            EXPECT_EQ(c.e.status, 401) << c.what << " with " << cookie;
            EXPECT_EQ(c.e.errors, std::vector<std::string>{kSignInFirst}) << c.what;
        }
    }
    EXPECT_EQ(owner.GETSecure("/kvb_projects/" + id + ".xml").reply.KVBuilderProject->upvotes, 0);
}

TEST_P(RefusalTest, OnlyTheOwnerChangesAProfileOrRemovesAProject) {
    GameClient ann = NewUser("ann");
    GameClient eve = NewUser("eve");
    const int annId = ann.GETSecure("/stats.xml").reply.UserProfile->ID;
    const std::string project = "/kvb_projects/" + std::to_string(Publish(ann, "Ann's")) + ".xml";
    EXPECT_EQ(eve.DeleteMethod(project).status, 403);
    EXPECT_EQ(eve.PatchForm("/users/" + std::to_string(annId),
                            {{"user[name]", "pwned"}, {"user[email]", "e@x.org"}})
                  .status,
              403);
    EXPECT_EQ(eve.DeleteMethod("/kvb_projects/999999.xml").status, 404);
    EXPECT_EQ(
        eve.PatchForm("/users/999999", {{"user[name]", "x"}, {"user[email]", "x@example.org"}})
            .status,
        404);
    EXPECT_EQ(eve.GETSecure("/kvb_projects/999999/vote_up.xml").status, 404);
    EXPECT_EQ(eve.GETSecure("/kvb_projects/999999.xml").status, 404);
    EXPECT_EQ(ann.GETSecure(project).status, 200);
    EXPECT_EQ(ann.GETSecure("/stats.xml").reply.UserProfile->Name, "ann");
    // Taking another user's address is refused too.
    EXPECT_EQ(eve.PatchForm("/users/" + std::to_string(annId + 1),
                            {{"user[name]", "eve"}, {"user[email]", "ann1@example.org"}})
                  .status,
              422);
}

TEST_P(RefusalTest, ChangesFromOutsideTheGameNeedItsHeader) {
    GameClient ann = NewUser("ann");
    const std::string id = std::to_string(Publish(ann, "Votable"));
    httplib::Client web("127.0.0.1", port);
    for (const std::string& path :
         {"/kvb_projects/" + id + "/vote_up.xml", std::string("/social_shared")}) {
        auto r = web.Get(path.c_str(), {{"Cookie", ann.cookie}});
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, 403) << path;
        r = web.Get(path.c_str(), {{"Cookie", ann.cookie}, {"Maker", "somebodyelse"}});
        EXPECT_EQ(r->status, 403) << path;
    }
    auto del = web.Delete(("/kvb_projects/" + id + ".xml").c_str(), {{"Cookie", ann.cookie}});
    EXPECT_EQ(del->status, 403);
    EXPECT_EQ(ann.GETSecure("/kvb_projects/" + id + ".xml").reply.KVBuilderProject->upvotes, 0);
}

TEST_P(RefusalTest, AccountRules) {
    GameClient c = Client();
    const struct {
        const char* what;
        std::vector<std::pair<std::string, std::string>> fields;
        const char* error;
    } cases[] = {
        {"short password",
         {{"user[name]", "a"},
          {"user[email]", "a@example.org"},
          {"user[password]", "1234567"},
          {"user[password_confirmation]", "1234567"}},
         "Password is too short (minimum is 8 characters)."},
        {"unconfirmed",
         {{"user[name]", "a"},
          {"user[email]", "a@example.org"},
          {"user[password]", "12345678"},
          {"user[password_confirmation]", "12345679"}},
         "Password confirmation doesn't match Password."},
        {"bad address",
         {{"user[name]", "a"},
          {"user[email]", "a@@example"},
          {"user[password]", "12345678"},
          {"user[password_confirmation]", "12345678"}},
         "Email is invalid."},
        {"blank name",
         {{"user[name]", "  "},
          {"user[email]", "a@example.org"},
          {"user[password]", "12345678"},
          {"user[password_confirmation]", "12345678"}},
         "Name must be 1 to 50 characters on one line."},
    };
    for (const auto& k : cases) {
        Exchange e = c.POST("/users.xml", k.fields);
        EXPECT_EQ(e.status, 422) << k.what;
        EXPECT_EQ(e.errors, std::vector<std::string>{k.error}) << k.what;
    }
    ASSERT_EQ(c.SignUp("a", "a@example.org", "12345678").status, 200);
    EXPECT_EQ(c.SignUp("b", "A@EXAMPLE.ORG", "12345678").status, 422) << "taken, whatever the case";
    // Only the hash is stored.
    store->db().Read([](server::Connection& conn) {
        auto r = conn.Exec("SELECT password_hash FROM users");
        ASSERT_EQ(r.size(), 1u);
        EXPECT_EQ(r.Str(0, 0).rfind("$argon2id$", 0), 0u) << r.Str(0, 0);
        EXPECT_EQ(r.Str(0, 0).find("12345678"), std::string::npos);
    });
}

TEST_P(RefusalTest, SessionsRenewAtSignInAndExpire) {
    GameClient ann = NewUser("ann");
    // A session planted before the sign-in (a visitor's cookie) never becomes the signed-in one.
    GameClient visitor = Client();
    visitor.cookie = visitor.GETSecure("/users/sign_in.xml").setCookie;
    ASSERT_FALSE(visitor.cookie.empty());
    const std::string planted = visitor.cookie;
    Exchange in = visitor.PostFields(
        "/users/sign_in.xml",
        {{"user[email]", "ann1@example.org"}, {"user[password]", "password-ann"}}, true);
    ASSERT_EQ(in.status, 200);
    EXPECT_NE(visitor.cookie, planted);
    GameClient replay = Client();
    replay.cookie = planted;
    EXPECT_EQ(replay.GETSecure("/my_projects.xml").status, 401)
        << "the session before the sign-in is over";
    EXPECT_EQ(visitor.GETSecure("/my_projects.xml").status, 200);
    EXPECT_EQ(ann.GETSecure("/my_projects.xml").status, 200) << "another device stays signed in";
    clock += config.sessionSeconds + 1;
    EXPECT_EQ(ann.GETSecure("/my_projects.xml").status, 401) << "expired";
}

TEST_P(RefusalTest, SignInAttemptsAreLimitedPerAccountAndAddress) {
    GameClient ann = NewUser("ann");
    GameClient mallory = Client();
    for (int i = 0; i < config.signinFailuresPerAccount; ++i) {
        Exchange e = mallory.SignIn("ann1@example.org", "guess" + std::to_string(i));
        EXPECT_EQ(e.status, 401);
        EXPECT_EQ(e.errors, std::vector<std::string>{"Invalid email or password."});
    }
    EXPECT_EQ(mallory.SignIn("ann1@example.org", "password-ann").status, 429)
        << "even the right password waits";
    clock += config.signinWindowSeconds + 1;
    EXPECT_EQ(mallory.SignIn("ann1@example.org", "password-ann").status, 200);
    // Many accounts from one address.
    server::ServerConfig strict = config;
    strict.signinFailuresPerAddress = 3;
    Start(strict);
    GameClient spray = Client();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(spray.SignIn("nobody" + std::to_string(i) + "@example.org", "x").status, 401);
    EXPECT_EQ(spray.SignIn("ann1@example.org", "password-ann").status, 429);
}

TEST_P(RefusalTest, PasswordResetTellsNothingAndItsTokenWorksOnce) {
    server::ServerConfig c = config;
    c.mailDir = *dir / "mail";
    Start(c);
    GameClient ann = NewUser("ann");
    GameClient anon = Client();
    Exchange known = anon.POST("/users/password", {{"user[email]", "ann1@example.org"}});
    Exchange unknown = anon.POST("/users/password", {{"user[email]", "nobody@example.org"}});
    EXPECT_EQ(known.status, unknown.status);
    EXPECT_EQ(known.body, unknown.body);
    std::vector<std::filesystem::path> mails;
    for (const auto& e : std::filesystem::directory_iterator(c.mailDir)) mails.push_back(e.path());
    ASSERT_EQ(mails.size(), 1u);
    std::ifstream in(mails[0]);
    std::string mail((std::istreambuf_iterator<char>(in)), {});
    const size_t at = mail.find("reset_password_token=");
    ASSERT_NE(at, std::string::npos);
    const std::string token = mail.substr(at + 21, 64);
    const std::vector<std::pair<std::string, std::string>> reset = {
        {"user[reset_password_token]", token},
        {"user[password]", "new password!"},
        {"user[password_confirmation]", "new password!"}};
    EXPECT_EQ(anon.POST("/users/password", reset).status, 200);
    EXPECT_EQ(anon.POST("/users/password", reset).status, 422) << "used";
    EXPECT_EQ(ann.GETSecure("/my_projects.xml").status, 401) << "a new password ends old sessions";
    EXPECT_EQ(anon.SignIn("ann1@example.org", "new password!").status, 200);
}

// The fake provider: a token check on 127.0.0.1 that knows one token.

TEST_P(RefusalTest, SocialSignInTrustsOnlyTheProvidersCheck) {
    FakeProvider fb;
    server::ServerConfig c = config;
    c.socialCheckUrl = fb.url();
    Start(c);
    GameClient game = Client();
    const struct {
        const char* what;
        std::string token, uid;
        int status;
    } cases[] = {
        {"forged uid", "good-token", "1", 401},
        {"bad token", "stolen", "10001", 401},
        {"no token", "", "10001", 401},
        {"checked", "good-token", "10001", 200},
        {"checked without uid", "good-token", "", 200},
    };
    int userId = 0;
    for (const auto& k : cases) {
        Exchange e = game.POST("/sign_in_fb",
                               {{"token", k.token}, {"uid", k.uid}, {"provider", "facebook"}});
        EXPECT_EQ(e.status, k.status) << k.what << ": " << e.body;
        if (k.status == 200) {
            ASSERT_TRUE(e.reply.UserProfile);
            EXPECT_EQ(e.reply.UserProfile->Name, "Fay Book");
            if (userId) {
                EXPECT_EQ(e.reply.UserProfile->ID, userId) << "the same identity, the same account";
            }
            userId = e.reply.UserProfile->ID;
        } else {
            EXPECT_TRUE(e.setCookie.empty()) << k.what;
        }
    }
    // Not configured: refused, never trusted.
    server::ServerConfig off = config;
    off.socialCheckUrl.clear();
    Start(off);
    EXPECT_EQ(Client()
                  .POST("/sign_in_fb",
                        {{"token", "good-token"}, {"uid", "10001"}, {"provider", "facebook"}})
                  .status,
              503);
}

TEST_P(RefusalTest, LinkCodesWorkOnceAndExpireAfterTenMinutes) {
    FakeProvider fb;
    server::ServerConfig c = config;
    c.socialCheckUrl = fb.url();
    Start(c);
    httplib::Client browser("127.0.0.1", port);
    const auto webLogin = [&](const std::string& code, const std::string& token) {
        auto r = browser.Get(
            ("/auth/facebook/callback?state=" + code + "&access_token=" + token).c_str());
        return r ? r->status : 0;
    };
    const std::string code(64, 'a'), late(64, 'b'), forged(64, 'c');
    EXPECT_EQ(webLogin(code, "good-token"), 200);
    EXPECT_EQ(webLogin(forged, "bad-token"), 401);
    EXPECT_EQ(webLogin("short", "good-token"), 401);
    GameClient game = Client();
    Exchange in = game.POST("/link_code", {{"link_code", code}});
    ASSERT_EQ(in.status, 200) << in.body;
    EXPECT_EQ(in.reply.UserProfile->Name, "Fay Book");
    EXPECT_EQ(game.GETSecure("/my_projects.xml").status, 200);
    EXPECT_EQ(Client().POST("/link_code", {{"link_code", code}}).status, 401) << "replayed";
    EXPECT_EQ(Client().POST("/link_code", {{"link_code", forged}}).status, 401);
    EXPECT_EQ(webLogin(late, "good-token"), 200);
    clock += 601;
    EXPECT_EQ(Client().POST("/link_code", {{"link_code", late}}).status, 401) << "expired";
}

std::string Png(int w, int h) { return SamplePng(w, h); }

// A PNG whose header claims a huge picture, with a valid chunk layout around it.
std::string PngBomb() {
    std::string png = SamplePng(8, 8);
    const uint32_t side = 100000;
    for (int k : {16, 20}) {
        png[k] = char(side >> 24);
        png[k + 1] = char(side >> 16);
        png[k + 2] = char(side >> 8);
        png[k + 3] = char(side);
    }
    return png;
}

TEST_P(RefusalTest, UploadsAreCheckedWholly) {
    GameClient ann = NewUser("ann");
    const std::string file = SampleProjectFile(), picture = SamplePng();
    std::string notProject = file;
    notProject[notProject.size() / 2] ^= 0x5A;
    notProject.resize(notProject.size() - 3);
    const struct {
        const char* what;
        std::string title, desc, file, picture;
        int status;
    } cases[] = {
        {"empty title", "", "d", file, picture, 422},
        {"blank title", "   ", "d", file, picture, 422},
        {"long title", std::string(101, 't'), "d", file, picture, 422},
        {"long description", "t", std::string(1001, 'd'), file, picture, 422},
        {"not a project", "t", "d", "this is not a project file", picture, 422},
        {"broken project", "t", "d", notProject, picture, 422},
        {"no picture", "t", "d", file, "", 422},
        {"not a PNG", "t", "d", file, "GIF89a not a png at all, not at all, not at all", 422},
        {"PNG bomb", "t", "d", file, PngBomb(), 422},
        {"wide picture", "t", "d", file, Png(513, 10), 422},
        {"tall picture", "t", "d", file, Png(10, 513), 422},
        {"file over 4 MB", "t", "d", std::string(4u << 20, 'x') + file, picture, 422},
        {"longest title, 512 pixels", std::string(100, 'T'), std::string(1000, 'd'), file,
         Png(512, 512), 200},
        {"title of 100 multi-byte characters",
         [] {
             std::string s;
             for (int i = 0; i < 100; ++i) s += "\xC3\xA9";
             return s;
         }(),
         "d", file, picture, 200},
    };
    for (const auto& k : cases) {
        Exchange e = ann.PostCreateProject(k.title, k.desc, k.file, k.picture);
        EXPECT_EQ(e.status, k.status) << k.what << ": " << e.body;
        if (k.status != 200) {
            EXPECT_EQ(e.errors.size(), 1u) << k.what;
        }
    }
    // Base64 that is not strict, and an oversized request.
    const auto raw = [&](const std::string& file64) {
        return ann.PostFields("/kvb_projects.xml",
                              {{"kvb_project[title]", "t"},
                               {"kvb_project[file]", file64},
                               {"kvb_project[picture]", server::crypto::EncodeBase64(picture)},
                               {"kvb_project[game_version]", "1.46"}},
                              true);
    };
    const std::string good64 = server::crypto::EncodeBase64(file);
    EXPECT_EQ(raw(good64).status, 200);
    for (const std::string& bad : {good64 + "=", good64.substr(0, good64.size() - 1), " " + good64,
                                   good64.substr(0, 8) + "\r\n" + good64.substr(8),
                                   good64.substr(0, 8) + "*" + good64.substr(9)})
        EXPECT_EQ(raw(bad).status, 422);
    EXPECT_EQ(raw(std::string(9u << 20, 'A')).status, 413);
    EXPECT_EQ(ann.GETSecure("/my_projects.xml").reply.ProjectListing->Projects->size(), 3u);
}

// Metacharacters of SQL, XML and HTML in every text field come back exactly as typed and change
// nothing else.
TEST_P(RefusalTest, HostileTextIsStoredAndShownLiterally) {
    const std::vector<std::string> texts = {
        "Robert'); DROP TABLE projects;--",
        "\" OR \"1\"=\"1",
        "</title><UserProfile><ID>1</ID></UserProfile>",
        "<script>alert(1)</script>",
        "&amp; &lt; ]]> %s %n \\ _ %",
    };
    GameClient ann = NewUser("ann");
    const int annId = ann.GETSecure("/stats.xml").reply.UserProfile->ID;
    for (const std::string& t : texts) {
        Exchange renamed = ann.PatchForm("/users/" + std::to_string(annId),
                                         {{"user[name]", t}, {"user[email]", ""}});
        ASSERT_EQ(renamed.status, 200) << t;
        Exchange up = ann.PostCreateProject(t, t + "\n" + t, SampleProjectFile(), SamplePng());
        ASSERT_EQ(up.status, 200) << t;
        const KVBuilderProject& p = *up.reply.KVBuilderProject;
        EXPECT_EQ(p.title, t);
        EXPECT_EQ(p.description, t + "\n" + t);
        EXPECT_EQ(p.UserData->Name, t);
        Exchange found = ann.GETSecure("/kvb_projects.xml?search=" + server::forms::Encode(t) +
                                       "&s=t&v=1.46&page=1");
        ASSERT_TRUE(found.parsed) << found.body;
        ASSERT_GE(found.reply.ProjectListing->Projects->size(), 1u) << t;
        EXPECT_EQ(found.reply.ProjectListing->Projects->front().title, t);
        EXPECT_FALSE(found.reply.UserProfile);
        // The web page shows it as text, never as markup.
        httplib::Client web("127.0.0.1", port);
        auto page = web.Get(("/kvb_projects/" + std::to_string(p.id)).c_str());
        ASSERT_TRUE(page);
        EXPECT_EQ(page->body.find("<script>"), std::string::npos);
        EXPECT_EQ(page->body.find("</title><UserProfile>"), std::string::npos);
    }
    // Wildcards are plain characters in a search.
    EXPECT_EQ(
        ann.GETSecure("/kvb_projects.xml?search=%25&s=t&v=1.46&page=1").reply.ProjectListing->Total,
        1);
    EXPECT_EQ(
        ann.GETSecure("/kvb_projects.xml?search=_&s=t&v=1.46&page=1").reply.ProjectListing->Total,
        1);
    EXPECT_EQ(
        ann.GETSecure("/kvb_projects.xml?search=&s=t&v=1.46&page=1").reply.ProjectListing->Total,
        int(texts.size()));
    // Sign-in fields too.
    for (const std::string& t : texts) EXPECT_EQ(Client().SignIn(t, t).status, 401);
    EXPECT_EQ(ann.GETSecure("/my_projects.xml").status, 200);
}

INSTANTIATE_TEST_SUITE_P(Backends, RefusalTest,
                         ::testing::Values(Backend::Sqlite, Backend::Postgres), BackendName);

}  // namespace
}  // namespace bw::test
