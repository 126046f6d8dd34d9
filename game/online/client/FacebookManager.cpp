/*
 * Runs social login and link sharing over a SocialKit and reports the outcome through ErrorsUI and
 * the log. A kit that logs in natively calls back into OnLogin or OnShareLogin. Otherwise a fresh
 * code goes into the settings, the web page is opened with it, and SignInWithCode finishes the
 * login later. Awake has to run first, as it claims the instance and makes sure there is a kit.
 * Callbacks look the singletons up again when they fire, so a late answer does not touch a
 * destroyed component.
 */
#include "game/online/client/FacebookManager.h"

#include "engine/platform/Log.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Scene.h"
#include "game/online/client/ErrorsUI.h"
#include "game/online/client/ProfileController.h"
#include "game/online/client/ServerHandler.h"

namespace bw {

FacebookManager* FacebookManager::instance = nullptr;

namespace {
void Warn(const std::string& w) {
    if (auto* ui = ErrorsUI::instance) ui->AddWarnings({w});
}
void Fail(const std::string& e) {
    if (auto* ui = ErrorsUI::instance) ui->AddErrors({e});
}
}  // namespace

void FacebookManager::Awake() {
    // A second component removes its own object and leaves the first one in charge, before it
    // creates or starts a kit.
    if (instance && instance != this) {
        scene()->Destroy(object());
        return;
    }
    instance = this;
    if (!kit) kit = std::make_unique<DesktopSocialKit>();
    // A kit that is already initialised is not started again, but still goes through InitCallback
    // so that `Status` is set.
    if (!kit->IsInitialized())
        kit->Init(
            [] {
                if (instance) instance->InitCallback();
            },
            [](bool shown) {
                if (instance) instance->OnHideUnity(shown);
            });
    else
        InitCallback();
}

void FacebookManager::OnDestroy() {
    // The test keeps a duplicate's teardown from clearing the pointer to the live component.
    if (instance == this) instance = nullptr;
}

FacebookManager::~FacebookManager() {
    if (instance == this) instance = nullptr;
}

void FacebookManager::InitCallback() {
    if (kit && kit->IsInitialized())
        Status = "activated";
    else
        Log::Line("Failed to Initialize the Facebook SDK");
}

void FacebookManager::OnHideUnity(bool shown) {
    // Scene time stands still while `shown` is false and runs at scale 1 once it is true.
    if (scene()) scene()->time.timeScale = shown ? 1.0f : 0.0f;
}

std::string FacebookManager::WebLoginAddress(const std::string& code) {
    // The code is simply appended, so an address set in the settings must end where the code
    // belongs, as the default does with "state=".
    return Settings::GetString(SocialSettings::kWebLogin, SocialSettings::kDefaultWebLogin) + code;
}

void FacebookManager::Login() {
    StartLoginAttempt([] {
        if (instance) instance->OnLogin();
    });
}

void FacebookManager::LinkAccounts() { Login(); }

// `callback` belongs to the native path alone. On the web path the player comes back through the
// code panel and SignInWithCode instead.
void FacebookManager::StartLoginAttempt(std::function<void()> callback) {
    if (!kit) return;
    if (kit->LogsInNatively()) {
        kit->LogIn(true, std::move(callback));
        return;
    }
    std::string code = ServerHandler::GenerateRandomString();
    // Stops before anything is stored or opened when no code could be made.
    if (code.empty()) {
        Fail("Not Logged Into Facebook!");
        return;
    }
    // The code is a credential until it is used: it goes to the settings and the browser only.
    Settings::SetString(ServerSettings::kLinkCode, code);
    std::string page = WebLoginAddress(code);
    // The address carries the code, so a page that fails this check is not opened, and the code
    // stored just above is wiped again to leave no login pending.
    if (!ServerHandler::SafeForSecrets(page)) {
        Fail("Not Logged Into Facebook!");
        Log::Line("The web login page is not an https:// address: not opened");
        Settings::SetString(ServerSettings::kLinkCode, "");
        return;
    }
    kit->OpenBrowser(page);
    if (auto* pc = ProfileController::instance) pc->linkWithCodePanel = true;
}

void FacebookManager::SignInWithCode() {
    auto* s = ServerHandler::instance;
    if (!s) return;
    s->SignInWithTempCode([](const RequestResult&) {
        // Single use: the code is gone whatever the answer was.
        Settings::SetString(ServerSettings::kLinkCode, "");
        // Runs for a failed answer too: the code is spent either way, so the panel has nothing
        // left to offer.
        if (auto* pc = ProfileController::instance) {
            pc->linkWithCodePanel = false;
            pc->GetProfile();
        }
    });
}

void FacebookManager::OnLogin() {
    // The native attempt calls back without a result, so whether it worked is read from the kit
    // here.
    if (!kit || !kit->IsLoggedIn()) {
        Fail("Not Logged Into Facebook!");
        return;
    }
    if (auto* ui = ErrorsUI::instance) ui->AddFeedback({"Logged Into Facebook!"});
    auto* s = ServerHandler::instance;
    if (!s) return;
    s->POSTFORM(s->host + "/sign_in_fb",
                {{"token", kit->TokenString()}, {"uid", kit->UserId()}, {"provider", "facebook"}},
                [](const RequestResult& r) {
                    if (instance) instance->FBLoginToServerReturned(r);
                });
}

void FacebookManager::FBLoginToServerReturned(const RequestResult& r) {
    // A failed sign-in leaves the profile page as it was.
    if (auto* pc = ProfileController::instance; pc && r.ok()) pc->SetUI(r.reply);
}

void FacebookManager::FBWebLoginReturn() {
    Log::Line("Fb Login Return: ");
    auto* s = ServerHandler::instance;
    if (!s) return;
    std::string token;
    for (const auto& [k, v] : s->GetLastResponse().headers)
        if (k == "X-FB-Debug") token = v;
    s->POSTFORM(s->host + "/sign_in_fb", {{"token", token}, {"provider", "facebook"}},
                [](const RequestResult& r) {
                    if (instance) instance->FBLoginToServerReturned(r);
                });
}

void FacebookManager::CallFBLogin() {
    if (!kit) return;
    // The callback only logs a login that did not take; a successful one is not followed by a
    // server sign-in here.
    kit->LogIn(false, [] {
        if (instance && instance->kit && !instance->kit->IsLoggedIn())
            Log::Line("User cancelled login");
    });
    Log::Line("FB Login attempt");
}

void FacebookManager::Logout() {
    if (kit && kit->IsLoggedIn()) kit->LogOut();
}

// `kit` is used without a test, so callers must check it first, as ShareProject and ShareApp do.
// The link is stored because a login may finish much later, when OnShareLogin takes it from
// `shareLink`.
void FacebookManager::ShareOrLogIn(const std::string& link, const std::string& loginWarning) {
    shareLink = link;
    if (kit->IsLoggedIn()) {
        ShareLink(shareLink);
        Warn("Sharing Now");
    } else {
        StartLoginAttempt([] {
            if (instance) instance->OnShareLogin();
        });
        Warn(loginWarning);
    }
}

void FacebookManager::ShareProject(int id) {
    if (!kit || !kit->IsInitialized()) {
        Log::Line("FB Not Initialized");
        return;
    }
    std::string base = Settings::GetString(SocialSettings::kProjectAddress, "");
    // An address from the settings wins over the server's host. Project 12 then becomes the base
    // plus "/kvb_projects/12".
    if (base.empty() && ServerHandler::instance) base = ServerHandler::instance->host;
    ShareOrLogIn(base + "/kvb_projects/" + std::to_string(id), "Need to login");
}

void FacebookManager::ShareApp() {
    if (!kit || !kit->IsInitialized()) {
        Warn("FB Not Initialized");
        return;
    }
    ShareOrLogIn(Settings::GetString(SocialSettings::kHomeAddress, SocialSettings::kDefaultHome),
                 "You need to login to your facebook for that");
}

void FacebookManager::OnShareLogin() {
    if (kit && kit->IsLoggedIn()) {
        ShareLink(shareLink);
        return;
    }
    Log::Line("Cancelled Login");
    Warn("Cancelled Login");
}

void FacebookManager::ShareLink(const std::string& link) {
    // Reported before the kit is asked to share, so the row announces the attempt and
    // ShareCallback adds the outcome.
    if (auto* s = ServerHandler::instance)
        s->ReportComposed(ReportKind::Feedback, "Shared Link:{0}", {link});
    if (!kit) return;
    kit->Share(link, [](const SocialKit::ShareResult& r) {
        if (instance) instance->ShareCallback(r);
    });
}

void FacebookManager::ShareCallback(const SocialKit::ShareResult& result) {
    // A cancelled share ends in the same error message as a failed one.
    if (!result.cancelled && result.error.empty()) {
        if (!result.postId.empty()) {
            Log::Line(result.postId);
        } else {
            if (auto* s = ServerHandler::instance) s->AddSocialShare();
            Log::Line("ShareLink success!");
        }
        return;
    }
    Fail("Sharing Link Didn't Work");
}

}  // namespace bw
