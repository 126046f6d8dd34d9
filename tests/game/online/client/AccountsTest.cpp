// The account window, the social sign-in through a link code and the community pages' rules,
// against the real community server started here on 127.0.0.1 in its test mode.
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Files.h"
#include "engine/platform/Settings.h"
#include "game/core/WorldController.h"
#include "game/online/client/EditProfile.h"
#include "game/online/client/ErrorsUI.h"
#include "game/online/client/FacebookManager.h"
#include "game/online/client/ProfileController.h"
#include "game/online/client/ProjectPage.h"
#include "game/online/client/SearchDatabaseUI.h"
#include "game/online/client/ServerHandler.h"
#include "game/online/client/UserTermsUI.h"
#include "game/project/ProjectFile.h"
#include "game/project/ProjectPaths.h"
#include "game/shell/AlertConfirm.h"
#include "tests/server/FakeProvider.h"
#include "tests/server/Process.h"
#include "tests/support/GameHarness.h"
#include "tests/support/LogCapture.h"
#include "tests/support/Scenarios.h"
#include "tests/support/TempDir.h"

namespace bw {
namespace {

using test::GameHarness;

// A social kit whose answers the test sets; it records what the game asked of it.
class FakeKit : public SocialKit {
public:
    // The defaults describe a kit that does not log in natively and has nobody logged in, which is
    // the desktop case. A test keeps a raw pointer to the kit and changes these fields between
    // calls.
    bool native = false, loggedIn = false;
    SocialKit::ShareResult shareResult;
    std::vector<std::string> opened, shared;
    // The completion runs before this returns, so no frames are needed. The second callback is
    // dropped without being called.
    void Init(std::function<void()> onInit, std::function<void(bool)>) override {
        if (onInit) onInit();
    }
    bool IsInitialized() const override { return true; }
    bool IsLoggedIn() const override { return loggedIn; }
    // Finishing and succeeding are separate here: done runs at once, but loggedIn stays as the
    // test set it. With loggedIn false this plays a login that the player gave up.
    void LogIn(bool, std::function<void()> done) override {
        if (done) done();
    }
    void LogOut() override { loggedIn = false; }
    // The browser test puts this same token in its callback address, so both sign-in paths end at
    // the same account, "Fay Book".
    std::string TokenString() const override { return "good-token"; }
    std::string UserId() const override { return "10001"; }
    // The link is recorded before the answer is given, so a cancelled share is recorded too. The
    // answer comes inside the call, which lets a test check the report rows as soon as
    // ShareProject or ShareApp returns.
    void Share(const std::string& link, std::function<void(const ShareResult&)> done) override {
        shared.push_back(link);
        if (done) done(shareResult);
    }
    bool LogsInNatively() const override { return native; }
    // Returning true tells the game that a browser opened. The address is kept so that the test
    // can play the browser's part itself.
    bool OpenBrowser(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
};

// Copies the texts of the rows on screen, so the result stays valid after the rows expire. Without
// a messages panel the result is empty, which makes a check for a present row fail instead of
// crashing.
std::vector<std::string> Texts(ReportKind kind) {
    std::vector<std::string> out;
    if (auto* ui = ErrorsUI::instance)
        for (ErrorTypeRow* r : ui->Shown())
            if (r->kind == kind) out.push_back(r->text);
    return out;
}

// Compares whole texts, so a row that merely contains the wanted words does not count.
bool Has(const std::vector<std::string>& v, const std::string& s) {
    for (auto& x : v)
        if (x == s) return true;
    return false;
}

class Accounts : public ::testing::Test {
protected:
    // The server starts first because its port is known only once it runs, and the handler and
    // profile controller exist only once the harness has built the game. The host must be set
    // before the first frames, so that no request goes to the default address. A failed assertion
    // here keeps the test body from running with null pointers.
    void SetUp() override {
        server = std::make_unique<test::ServerProcess>(std::vector<std::string>{
            "--data", data.path(), "--port", "0", "--test-mode", "--social-check", fb.url()});
        ASSERT_TRUE(server->running());
        game = std::make_unique<GameHarness>(GameHarness::Options{.ownDataFolder = true});
        h = ServerHandler::instance;
        pc = ProfileController::instance;
        ASSERT_TRUE(h && pc);
        h->host = "http://127.0.0.1:" + std::to_string(server->port());
        game->Frames(2);
    }

    // Replies are collected and frames run in turn until nothing is in flight. A completion may
    // start another request, so one pass would not be enough. After 20 seconds the loop gives up
    // and the assertion reports the request that hangs.
    void Wait() {
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (h->InFlight() > 0 && std::chrono::steady_clock::now() < until) {
            h->WaitForReplies(5);
            game->Frames(1);
        }
        ASSERT_EQ(h->InFlight(), 0u);
    }

    // The failing console code is printed with its error, since the same helper runs many
    // snippets. A fatal assertion leaves just this helper, so the calling test goes on after it.
    void Ok(const std::string& code) {
        Status s = game->Run(code);
        ASSERT_TRUE(s) << s.error << "\n" << code;
    }

    void SignUp(const std::string& name) {
        Ok("assert(sign_up{name = '" + name + "', email = '" + name +
           "@example.org', password = 'a long password'}.signed_in)");
    }

    // Used with a mark: take netLog.size() before an action and pass it here afterwards. With 4
    // entries before and 6 after, Sent(4) gives the last two as "METHOD /path". This relies on the
    // log growing at its end.
    std::vector<std::string> Sent(size_t from = 0) {
        std::vector<std::string> out;
        for (size_t i = from; i < h->netLog.size(); ++i)
            out.push_back(h->netLog[i].method + " " + h->netLog[i].path);
        return out;
    }

    // Members are destroyed in reverse order, so the game goes first, then the server, then its
    // data folder and the provider. Each is gone before the things it uses; moving these lines
    // would change that.
    test::FakeProvider fb;
    test::TempDir data;
    std::unique_ptr<test::ServerProcess> server;
    std::unique_ptr<GameHarness> game;
    ServerHandler* h = nullptr;
    ProfileController* pc = nullptr;
};

TEST_F(Accounts, SignUpSendsNothingWhileThePasswordsDifferOrThePolicyIsNotAgreed) {
    // The password is "a long password" in all three cases, so the confirmation alone decides
    // whether they match. The messages are joined in a fixed order, and the first carries its own
    // trailing space. That is why the second case expects a text that ends in a space.
    struct Case {
        const char* what;
        const char* confirm;
        bool agree;
        const char* errors;
    } cases[] = {
        {"both wrong", "other words", false,
         "Passwords do not match. You must read and agree to the user policy."},
        {"passwords differ", "other words", true, "Passwords do not match. "},
        {"policy not agreed", "a long password", false,
         "You must read and agree to the user policy."},
    };
    // All fields are filled again for each case, so no case depends on what the one before left in
    // the form.
    for (const Case& c : cases) {
        size_t before = h->netLog.size();
        pc->createName = "Ann";
        pc->createEmail = "ann@example.org";
        pc->createPassword = "a long password";
        pc->createPasswordConfirm = c.confirm;
        pc->policyToggle = c.agree;
        EXPECT_FALSE(pc->CreateAccount()) << c.what;
        EXPECT_EQ(pc->createErrorText, c.errors) << c.what;
        EXPECT_EQ(h->netLog.size(), before) << c.what << ": something was sent";
    }
    // Both right: exactly one request with the four fields, and the window shows the account.
    size_t before = h->netLog.size();
    // Name, email and password still hold what the last refused case put there, so this step also
    // needs a refusal to leave the form filled in. Only the confirmation and the toggle are set
    // right.
    pc->createPasswordConfirm = "a long password";
    pc->policyToggle = true;
    EXPECT_TRUE(pc->CreateAccount());
    EXPECT_EQ(pc->createErrorText, "");
    // Checked before waiting for the reply: the password must leave the form when the request
    // starts, not when it succeeds.
    EXPECT_TRUE(pc->createPassword.empty()) << "the password is kept after it was sent";
    Wait();
    EXPECT_EQ(Sent(before), std::vector<std::string>{"POST /users.xml"});
    EXPECT_TRUE(h->IsLoggedIn());
    EXPECT_TRUE(pc->authPanel && !pc->noAuthPanel);
    EXPECT_EQ(pc->usernameText, "Ann");
    // The boxes slide in one after the other, half a second apart.
    EXPECT_TRUE(pc->userInfoBox);
    EXPECT_FALSE(pc->SignoutButton);
    // At 60 frames a second, two steps of half a second take 60 frames; the other ten are slack.
    // The sign-out button is hidden before these frames and shown after them, which proves the
    // delay.
    game->Frames(70);
    EXPECT_TRUE(pc->PlayButton && pc->SignoutButton);
}

TEST_F(Accounts, SignOutEndsTheSessionOnTheServiceBeforeForgettingIt) {
    SignUp("Ann");
    // Copied now because signing out replaces the stored cookie, and the old one is needed again
    // below.
    std::string oldCookie = Settings::GetString(ServerSettings::kCookie);
    ASSERT_NE(oldCookie.find("bw_session="), std::string::npos);
    size_t before = h->netLog.size();
    Ok("assert(sign_out())");
    std::vector<std::string> sent = Sent(before);
    ASSERT_FALSE(sent.empty());
    // Only the first request is checked, since others may follow the sign-out. It has to come
    // first because the service needs the cookie to know which session to end.
    EXPECT_EQ(sent[0], "GET /users/sign_out");
    EXPECT_FALSE(h->IsLoggedIn());
    EXPECT_TRUE(pc->noAuthPanel && !pc->authPanel);
    Ok("assert(profile() == nil)");
    // The old cookie no longer opens a session.
    Settings::SetString(ServerSettings::kCookie, oldCookie);
    // The old cookie is sent once more to ask the service itself. Had the game merely forgotten
    // the cookie, the statistics would still name Ann. The request as such succeeds, so the
    // missing profile is the evidence.
    RequestResult stats;
    h->GETSecure(h->host + "/stats.xml", [&](const RequestResult& r) { stats = r; });
    Wait();
    EXPECT_TRUE(stats.ok());
    EXPECT_FALSE(stats.reply.UserProfile) << "the service still holds the old session";
}

TEST_F(Accounts, SignInUsesItsOwnReply) {
    SignUp("Ann");
    Ok("assert(sign_out())");
    Ok("assert(not sign_in('ann@example.org', 'a wrong password'))");
    // Refused: the window offers the forgotten password and the sign-up.
    EXPECT_TRUE(pc->forgotPasswordButton && pc->signupSectionPanel);
    EXPECT_FALSE(h->IsLoggedIn());
    EXPECT_FALSE(Texts(ReportKind::Error).empty());
    // The typed password is dropped after a refusal as well, so the player enters it anew for the
    // next try.
    EXPECT_TRUE(pc->loginPassword.empty());
    Ok("assert(sign_in('ann@example.org', 'a long password'))");
    EXPECT_EQ(pc->usernameText, "Ann");
    EXPECT_NE(Settings::GetString(ServerSettings::kCookie).find("bw_session="), std::string::npos);

    // A sign-in reply without a cookie stores "unset", whatever finished before it.
    RequestResult noCookie;
    // The sign-in handler gets a hand-made success without headers while a real session cookie is
    // stored. An ordinary reply without a cookie keeps the stored one; a sign-in reply must not,
    // or the new sign-in would run on the old session.
    noCookie.response.status = 200;
    pc->LoginReturned(noCookie);
    EXPECT_EQ(Settings::GetString(ServerSettings::kCookie), "unset");
}

TEST_F(Accounts, ForgottenPasswordRenameAndThePolicy) {
    SignUp("Ann");
    // Puts the window in the state it has with the forgotten-password form open, so that the check
    // below can show the form closing after the request.
    pc->forgotPasswordButton = pc->forgotPasswordPanel = true;
    pc->forgotPasswordEmail = "ann@example.org";
    pc->SendForgotPassword();
    Wait();
    EXPECT_TRUE(Has(Texts(ReportKind::Feedback), "Password Reset Instructions Sent!"));
    EXPECT_FALSE(pc->forgotPasswordButton || pc->forgotPasswordPanel);

    auto* edit = EditProfile::instance;
    ASSERT_TRUE(edit);
    edit->Show();
    ASSERT_TRUE(edit->shown);
    EXPECT_EQ(edit->textInput, "Ann");
    // A refused change says nothing of a new name.
    h->POST(h->host + "/test/fault", {{"status", "422"}});
    Wait();
    edit->textInput = "Annie";
    edit->UpdateProfile();
    Wait();
    EXPECT_FALSE(Has(Texts(ReportKind::Feedback), "Username Changed To:Annie"));
    // The profile in memory must follow the service's answer and not the text box, which already
    // holds "Annie" at this point.
    EXPECT_EQ(h->loggedInProfile->Name, "Ann");
    edit->textInput = "Annie";
    edit->UpdateProfile();
    Wait();
    EXPECT_TRUE(Has(Texts(ReportKind::Feedback), "Username Changed To:Annie"));
    EXPECT_EQ(h->loggedInProfile->Name, "Annie");
    EXPECT_FALSE(edit->shown);

    auto* terms = UserTermsUI::instance;
    ASSERT_TRUE(terms);
    // Two calls to Show must leave one log entry. The second comes after the wait, when the text
    // is already there.
    size_t before = h->netLog.size();
    terms->Show();
    Wait();
    EXPECT_TRUE(terms->recievedTerms);
    EXPECT_FALSE(terms->text.empty());
    terms->Show();  // fetched once
    EXPECT_EQ(Sent(before), std::vector<std::string>{"GET /kvb_privacy_policy.xml"});
}

TEST(UserTerms, SectionsAreCollapsedAndEmptyOnesLeftOut) {
    // Tabs and line breaks are removed, not turned into spaces, so words parted only by one of
    // them run together.
    EXPECT_EQ(UserTermsUI::Collapse("a\tb\nc"), "abc");
    EXPECT_EQ(UserTermsUI::Collapse("a  b"), "a b");
    EXPECT_EQ(UserTermsUI::Collapse("a    b"), "a  b");  // one pass: four become two
    // Twenty spaces shrink to one although four leave two, so the result is not simply half the
    // run. Both values must hold if Collapse is changed.
    EXPECT_EQ(UserTermsUI::Collapse("a" + std::string(20, ' ') + "b"), "a b");
    UserPolicy p;
    // Each title or body that is present is followed by a blank line. The second section has no
    // title, so its body comes straight after the first section's without an extra gap.
    p.UserPolicySectionList =
        std::vector<UserPolicySection>{{"Title", "Body", nullptr}, {"", "Only light", nullptr}};
    EXPECT_EQ(UserTermsUI::PageText(p), "Title\n\nBody\n\nOnly light\n\n");
}

TEST_F(Accounts, DesktopSocialSignInGoesThroughTheBrowserAndALinkCode) {
    auto* fbm = FacebookManager::instance;
    ASSERT_TRUE(fbm);
    auto kit = std::make_unique<FakeKit>();
    // The raw pointer is taken before the move and stays valid while the manager owns the kit.
    // Replacing fbm->kit would leave it dangling.
    FakeKit* fake = kit.get();
    fbm->kit = std::move(kit);
    // Capturing begins before the first login, so lines written while a code is made and stored
    // are searched too.
    test::LogCapture log;
    fbm->Login();
    std::string code = Settings::GetString(ServerSettings::kLinkCode);
    // With 64 letters and digits the code can stand in an address without escaping. The callback
    // address below is put together on that basis.
    ASSERT_EQ(code.size(), 64u);
    for (char c : code) ASSERT_TRUE(std::isalnum(static_cast<unsigned char>(c)));
    ASSERT_EQ(fake->opened.size(), 1u);
    EXPECT_EQ(fake->opened[0], FacebookManager::WebLoginAddress(code));
    EXPECT_NE(fake->opened[0].find("state=" + code), std::string::npos);
    EXPECT_TRUE(pc->linkWithCodePanel);
    // A second login gets a fresh code.
    fbm->Login();
    std::string second = Settings::GetString(ServerSettings::kLinkCode);
    EXPECT_NE(second, code);
    // SignInWithCode is given no code, so the browser step has to use the one now in the settings,
    // which is the second.
    code = second;

    // The player finishes in the browser: the network sends them to the service's callback.
    httplib::Client browser("127.0.0.1", server->port());
    auto page =
        browser.Get(("/auth/facebook/callback?state=" + code + "&access_token=good-token").c_str());
    ASSERT_TRUE(page);
    ASSERT_EQ(page->status, 200);
    fbm->SignInWithCode();
    Wait();
    EXPECT_TRUE(h->IsLoggedIn());
    EXPECT_EQ(pc->usernameText, "Fay Book");
    EXPECT_FALSE(pc->linkWithCodePanel);
    EXPECT_EQ(Settings::GetString(ServerSettings::kLinkCode), "") << "the code outlived its use";
    EXPECT_FALSE(log.Contains(code)) << "the link code was logged";
}

TEST_F(Accounts, NativeKitSignInAndSharingTellThePlayerWhatHappened) {
    auto* fbm = FacebookManager::instance;
    auto kit = std::make_unique<FakeKit>();
    FakeKit* fake = kit.get();
    // A native kit makes Login go through the kit's own login and then /sign_in_fb, with no
    // browser or link code.
    fake->native = true;
    fbm->kit = std::move(kit);

    fbm->Login();  // the kit's login did not log in
    EXPECT_TRUE(Has(Texts(ReportKind::Error), "Not Logged Into Facebook!"));
    fake->loggedIn = true;
    // The mark is set after the failed login, so the first entry that follows belongs to the
    // successful one.
    size_t before = h->netLog.size();
    fbm->Login();
    EXPECT_TRUE(Has(Texts(ReportKind::Feedback), "Logged Into Facebook!"));
    Wait();
    std::vector<std::string> sent = Sent(before);
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent[0], "POST /sign_in_fb");
    EXPECT_TRUE(h->IsLoggedIn());
    EXPECT_EQ(pc->usernameText, "Fay Book");

    // Shared and logged in: the link, then the service counts the share.
    before = h->netLog.size();
    // The fake answers inside the call, so the link and both rows can be checked before any wait.
    // The request that counts the share is a real one and does need it.
    fbm->ShareProject(5);
    std::string link = h->host + "/kvb_projects/5";
    ASSERT_EQ(fake->shared, std::vector<std::string>{link});
    EXPECT_TRUE(Has(Texts(ReportKind::Feedback), "Shared Link:" + link));
    EXPECT_TRUE(Has(Texts(ReportKind::Warning), "Sharing Now"));
    Wait();
    EXPECT_EQ(Sent(before), std::vector<std::string>{"GET /social_shared"});
    // A cancelled share is an error and counts nothing.
    fake->shareResult.cancelled = true;
    before = h->netLog.size();
    fbm->ShareApp();
    EXPECT_TRUE(Has(Texts(ReportKind::Error), "Sharing Link Didn't Work"));
    EXPECT_EQ(h->netLog.size(), before);
    // Not logged in to the network: it asks for the login first.
    fake->loggedIn = false;
    fbm->ShareApp();
    EXPECT_TRUE(Has(Texts(ReportKind::Warning), "You need to login to your facebook for that"));
    EXPECT_TRUE(Has(Texts(ReportKind::Warning), "Cancelled Login"));
}

TEST_F(Accounts, VotingSignedOutSendsNothingAndOffersTheSignIn) {
    KVBuilderProject p;
    p.id = 3;
    p.title = "Somebody's";
    p.gameversion = "1.46";
    auto* page = ProjectInspectUI::instance;
    page->Setup(p, nullptr);
    // The row the verb acts on, as a search would have listed it.
    auto row = std::make_shared<DatabaseResultUI>();
    row->Setup(p);
    // The results are replaced by this one row, so vote(3, true) finds project 3 without a search.
    // A refusal then comes from being signed out and not from an unknown id.
    SearchDatabaseUI::instance->results = {row};
    size_t before = h->netLog.size();
    page->UpVote();
    page->DownVote();
    Wait();
    // Only the sign-in window's own profile request went out, no vote.
    for (const std::string& sent : Sent(before))
        EXPECT_EQ(sent.find("vote"), std::string::npos) << sent;
    // The verb reports a refusal as nil and a reason instead of raising an error, so a script can
    // tell the two apart.
    Ok("local v, why = vote(3, true) assert(v == nil and why == 'not signed in')");
    EXPECT_TRUE(pc->shown());
    EXPECT_TRUE(pc->requiredObj);
}

TEST_F(Accounts, PlayingABrokenDownloadKeepsTheWorld) {
    Ok("add_part(0, 0, 5) add_part(1, 3, 5) frames(2)");
    size_t parts = WorldController::instance->Parts().size();
    auto* paths = ProjectPaths::instance;
    // The folder must exist before the file is written. The bad file goes where a download of
    // project 9 would be stored, which makes the page treat the project as downloaded.
    paths->CheckDirectories();
    std::string bad = "not a project at all";
    ASSERT_TRUE(Files::WriteAtomic(paths->GetDownloadedFilePath(9), bad.data(), bad.size()));
    KVBuilderProject p;
    p.id = 9;
    p.gameversion = "1.46";
    auto* page = ProjectInspectUI::instance;
    // Setup comes after the write because it chooses between the play and the download button by
    // looking for that file.
    page->Setup(p, nullptr);
    ASSERT_TRUE(page->playBtnObj && !page->downloadBtnObj);
    EXPECT_FALSE(page->Play().empty());
    // Forty frames leave time for loading that is put off to later frames. Only then does an equal
    // part count show that the world was kept.
    game->Frames(40);
    EXPECT_EQ(WorldController::instance->Parts().size(), parts);
    auto* a = AlertConfirm::instance;
    ASSERT_TRUE(a && a->showing());
    // Only the start of the message is fixed; the reason that follows may vary.
    EXPECT_EQ(a->message.rfind("Project cannot be opened", 0), 0u) << a->message;
}

TEST_F(Accounts, AFailedUploadLeavesTheProjectUnpublishedAndSaysWhy) {
    SignUp("Ann");
    Ok("add_part(0, 0, 5) frames(2)");
    ASSERT_EQ(test::SaveProject(*game, "Lost"), "");
    game->Frames(3);
    // The save is finished and the fault in place before publishing, so the 500 hits the upload
    // itself.
    h->POST(h->host + "/test/fault", {{"status", "500"}});
    Wait();
    Ok(R"(
        local id, why = publish("Lost", "Lost", "")
        assert(id == nil, "published anyway")
        assert(why:find("Upload Failed:", 1, true) == 1, why)
    )");
    // Read back from disk, because an id written too early would stay in the file and show the
    // project as shared. Zero means not published.
    auto saved = ProjectFile::Read(ProjectPaths::instance->GetFilePath("Lost"));
    ASSERT_TRUE(saved) << saved.error;
    EXPECT_EQ((*saved)->GlobalProjectID, 0);
}

// The search page's rules on a listing as the service sends it.
TEST(SearchPages, NextOnlyWhenALaterPageHasResultsPreviousFromPageTwo) {
    GameHarness game({.ownDataFolder = true});
    auto* s = SearchDatabaseUI::instance;
    ASSERT_TRUE(s);
    // A page holds six projects, so a next page exists when page times 6 is below the total. For
    // 13, page 2 gives 12 < 13 and has a next page; for 12, page 2 gives 12 < 12 and has none.
    // Exact multiples are where an off-by-one would show.
    struct Case {
        int total, page, shown;
        bool next, prev;
    } cases[] = {
        {12, 1, 6, true, false}, {12, 2, 6, false, true}, {13, 2, 6, true, true},
        {13, 3, 1, false, true}, {11, 2, 5, false, true}, {6, 1, 6, false, false},
        {0, 1, 0, false, false},
    };
    for (const Case& c : cases) {
        RequestResult r;
        KVBuilderProjectListing list;
        list.Total = c.total;
        list.Page = c.page;
        // The projects are default ones; the paging rules look at their number and not at their
        // contents.
        list.Projects = std::vector<KVBuilderProject>(static_cast<size_t>(c.shown));
        r.reply.ProjectListing = list;
        s->SearchComplete(r);
        EXPECT_EQ(s->PageNext, c.next) << c.total << " on page " << c.page;
        EXPECT_EQ(s->PagePrev, c.prev) << c.total << " on page " << c.page;
        EXPECT_EQ(s->results.size(), static_cast<size_t>(c.shown));
        EXPECT_EQ(s->noResultsTxt, c.shown == 0);
    }
    // A reply without a listing (a failed search) shows the notice and no rows.
    s->SearchComplete(RequestResult{});
    EXPECT_TRUE(s->noResultsTxt);
    EXPECT_TRUE(s->results.empty());
    // The search text cannot change the request.
    s->searchInput = "car&s=v#x y";
    s->on_page = 2;
    std::string url = s->SearchAddress();
    EXPECT_NE(url.find("search=car%26s%3Dv%23x+y&s=t&v=1.46&page=2"), std::string::npos) << url;
}

TEST(SearchPages, ANewerProjectShowsTheUpdateMarkerAndHidesTheControls) {
    // Versions compare as decimal numbers, not part by part: 1.5 is newer than 1.46 although 5 is
    // less than 46, and 1.2 is older. The equal version must not count as newer, and a text that
    // is no number asks for no update.
    struct Case {
        const char* version;
        bool update;
    } cases[] = {{"1.5", true},  {"1.46", false}, {"1.2", false},
                 {"abc", false}, {"", false},     {"2", true}};
    for (const Case& c : cases)
        EXPECT_EQ(DatabaseResultUI::NeedsUpdate(c.version, 1.46f), c.update) << c.version;
    // The version check above is static and needs no game. Setup does, since it completes the
    // picture address from the handler's host.
    GameHarness game({.ownDataFolder = true});
    KVBuilderProject p;
    p.id = 4;
    p.gameversion = "1.5";
    p.urlpicture = "kvb_projects/4/picture.png";
    DatabaseResultUI row;
    row.Setup(p);
    EXPECT_TRUE(row.updateRequiredObj);
    // A relative picture address is fetched from the service's address.
    EXPECT_EQ(row.project.urlpicture,
              ServerHandler::instance->host + "/kvb_projects/4/picture.png");
    auto* page = ProjectInspectUI::instance;
    page->Setup(p, nullptr);
    EXPECT_TRUE(page->updateRequiredPanel);
    EXPECT_FALSE(page->interactPanel);
}

}  // namespace
}  // namespace bw
