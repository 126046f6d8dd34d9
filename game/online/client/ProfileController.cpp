/*
 * Carries out the account window's actions: requests go out through ServerHandler, and their
 * replies come back to methods that set the flags and texts the view draws. The callbacks capture
 * nothing and look up the static `instance`, so a reply that arrives after the controller is gone
 * does nothing. Sign-in takes two requests in a fixed order, a GET whose cookie is stored and then
 * the POST of the form. Sign-out sends its request before the stored cookie is overwritten. SetUI
 * is where the signed-in and signed-out panels are switched.
 */
#include "game/online/client/ProfileController.h"

#include "engine/platform/Log.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/tasks/Task.h"
#include "game/online/client/FacebookManager.h"
#include "game/online/client/ServerHandler.h"
#include "game/shell/CanvasController.h"
#include "game/shell/SlidingWindow.h"

namespace bw {

ProfileController* ProfileController::instance = nullptr;

namespace {
ServerHandler* Server() { return ServerHandler::instance; }
}  // namespace

ProfileController::ProfileController() {
    // The first controller built registers itself already here, before Awake. A later one leaves
    // the pointer alone, which is how Awake recognises it as a duplicate.
    if (!instance) instance = this;
}

ProfileController::~ProfileController() {
    // The check keeps the first controller registered when a duplicate is destroyed.
    if (instance == this) instance = nullptr;
}

void ProfileController::Awake() {
    if (instance && instance != this) {
        scene()->Destroy(object());
        return;
    }
    instance = this;
    if (!ourWindow) ourWindow = object()->GetComponent<SlidingWindow>();
    if (auto* s = Server())
        s->openSignIn = [] {
            // Looked up when the hook is called, not captured, so the hook holds no pointer to a
            // particular controller.
            if (instance) instance->LogUserIn();
        };
}

void ProfileController::Start() {
    // The profile comes with the handler's own start-up request when it makes one; asking again
    // here would only double it.
    if (auto* s = Server(); s && !s->statsAtStart && s->loggedInProfile) SetUI(s->lastApiReturn);
}

void ProfileController::OnDestroy() {
    if (instance == this) instance = nullptr;
    if (auto* s = Server()) s->openSignIn = nullptr;
}

bool ProfileController::shown() const { return ourWindow && ourWindow->shown(); }

// The first opening asks the service; later ones redraw from the profile the handler already
// holds. `asked_` is set before the request goes out, so reopening while it is in flight sends no
// second one. LogUserIn shares the flag.
void ProfileController::Open() {
    if (auto* c = CanvasController::instance) c->HideItems();
    if (ourWindow) ourWindow->SlideIn();
    if (!asked_) {
        asked_ = true;
        GetProfile();
    } else if (auto* s = Server()) {
        // What is known already, until the service says otherwise.
        if (s->IsLoggedIn() && s->loggedInProfile) {
            // Wrapped as if it were a reply, so that known data and fresh data take the same path
            // through SetUI.
            APIReturn known;
            known.UserProfile = s->loggedInProfile;
            SetUI(known);
        }
    }
}

// Puts back the three flags LogUserIn changes, so the next plain Open does not still say that an
// action needs a sign-in.
void ProfileController::Close() {
    backgroundImage = false;
    requiredObj = false;
    titleObj = true;
    if (ourWindow) ourWindow->SlideOut();
    if (auto* c = CanvasController::instance) c->ShowItems();
}

void ProfileController::GetProfile() {
    auto* s = Server();
    if (!s) return;
    s->GETSecure(s->host + "/stats.xml", [](const RequestResult& r) {
        if (instance) instance->IndexReturned(r);
    });
}

void ProfileController::GetIndex() { GetProfile(); }

void ProfileController::IndexReturned(const RequestResult& r) {
    // A failed request says nothing about the account: the panels stay as they are.
    if (!r.ok()) return;
    SetUI(r.reply);
}

// A profile counts as signed in only with an ID above 0; no profile, or one with ID 0, takes the
// other branch, which signs the handler out and clears the texts. LogoutAttempt relies on that by
// passing an empty APIReturn.
void ProfileController::SetUI(const APIReturn& apiReturn) {
    auto* s = Server();
    if (apiReturn.UserProfile && apiReturn.UserProfile->ID > 0) {
        if (s) s->SetUser(apiReturn.UserProfile);
        authPanel = true;
        noAuthPanel = false;
        usernameText = apiReturn.UserProfile->Name;
        emailText = apiReturn.UserProfile->Email;
        // While the kit is absent or not initialised, the link offer keeps its last value.
        if (auto* fb = FacebookManager::instance; fb && fb->kit && fb->kit->IsInitialized())
            linkSocialAccountsObj = !fb->kit->IsLoggedIn();
        // All three are hidden first, so a repeated call plays the sequence again. With a boxDelay
        // of 0.5, Play follows the user box after 0.5 seconds and Sign Out after 1.0. The
        // controller is passed as a parameter because parameters are copied into the coroutine's
        // frame, while a capture would sit in the temporary lambda, which is gone when the task
        // resumes.
        userInfoBox = PlayButton = SignoutButton = false;
        // The boxes come one after the other.
        StartTask([](ProfileController* self) -> Task {
            self->userInfoBox = true;
            co_await Seconds(self->boxDelay);
            self->PlayButton = true;
            co_await Seconds(self->boxDelay);
            self->SignoutButton = true;
        }(this));
    } else {
        if (s) s->SetUser(std::nullopt);
        authPanel = false;
        noAuthPanel = true;
        usernameText.clear();
        emailText.clear();
        userInfoBox = PlayButton = SignoutButton = false;
    }
}

void ProfileController::LogUserIn() {
    backgroundImage = true;
    if (auto* c = CanvasController::instance) c->HideItems();
    if (ourWindow) ourWindow->SlideIn();
    closeObj = true;
    requiredObj = true;
    titleObj = false;
    if (!asked_) {
        asked_ = true;
        GetProfile();
    }
}

bool ProfileController::IsLoggedIn() const {
    auto* s = Server();
    return s && s->IsLoggedIn();
}

// Gathers the Set-Cookie headers into a list, since one reply may carry several, and stores the
// pairs made from them. Header names are lower-cased before comparing because HTTP does not
// distinguish case in them.
void ProfileController::StoreCookieOf(const RequestResult& r) {
    std::vector<std::string> setCookies;
    for (const auto& [k, v] : r.response.headers) {
        std::string low;
        // std::tolower is undefined for negative values other than EOF, and plain char may be
        // signed, hence the cast.
        for (char c : k) low += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (low == "set-cookie") setCookies.push_back(v);
    }
    std::string pairs = ServerHandler::CookiePairs(setCookies);
    // When no pairs come out, the word "unset" replaces whatever cookie was stored before.
    Settings::SetString(ServerSettings::kCookie, pairs.empty() ? "unset" : pairs);
}

// First half of signing in: no credentials are sent yet. LoginAttempt stores the page's cookie and
// then posts the form.
void ProfileController::Login() {
    auto* s = Server();
    if (!s) return;
    s->GETSecure(s->host + "/users/sign_in.xml", [](const RequestResult& r) {
        if (instance) instance->LoginAttempt(r);
    });
}

void ProfileController::LoginAttempt(const RequestResult& r) {
    Log::Line("Login Attempt Start...");
    // The sign-in page's own reply, not whatever finished last.
    if (r.response.status > 0) StoreCookieOf(r);
    auto* s = Server();
    if (!s) return;
    // The e-mail and password are read now, when the page's reply is in, so edits made since the
    // button was pressed are included.
    s->POSTFORM(s->host + "/users/sign_in.xml",
                {{"user[email]", loginEmail}, {"user[password]", loginPassword}},
                [](const RequestResult& reply) {
                    if (instance) instance->LoginReturned(reply);
                });
}

void ProfileController::LoginReturned(const RequestResult& r) {
    Log::Line("Login Attempt Returned...");
    if (r.reply.FlashMessageList)
        for (const FlashMessageData& f : *r.reply.FlashMessageList)
            Log::Line(f.MessageType + " : " + f.Message);
    if (r.response.status > 0) StoreCookieOf(r);
    loginPassword.clear();  // never kept longer than the request
    // A reply without a profile brings up the ways out, password reset and sign-up. SetUI then
    // gets the same reply and shows the signed-out panel.
    if (!r.reply.UserProfile) {
        forgotPasswordButton = true;
        signupSectionPanel = true;
    }
    SetUI(r.reply);
}

void ProfileController::Logout() {
    auto* s = Server();
    if (auto* fb = FacebookManager::instance) fb->Logout();
    if (!s) return;
    // The service ends the session of the cookie it is sent, so that one goes first.
    s->GETSecure(s->host + "/users/sign_out", [](const RequestResult& r) {
        if (instance) instance->LogoutAttempt(r);
    });
}

// The result is ignored on purpose: the session is forgotten here whether or not the service
// answered.
void ProfileController::LogoutAttempt(const RequestResult& /*r*/) {
    Settings::SetString(ServerSettings::kCookie, "empty");
    if (auto* s = Server()) {
        s->loggedInProfile.reset();
        s->SetUser(std::nullopt);
    }
    SetUI(APIReturn{});
    // Asks for the profile again a quarter of a second later, now with the cookie overwritten.
    // IndexReturned redraws the panels if that request succeeds.
    StartTask([](ProfileController* self) -> Task {
        co_await Seconds(0.25);
        self->GetIndex();
    }(this));
}

bool ProfileController::CreateAccount() {
    createErrorText.clear();
    // The mismatch is noted but does not return yet, so that both complaints can show together:
    // differing passwords and an unticked policy give "Passwords do not match. You must read and
    // agree to the user policy." ProfileView looks for the first phrase as an exact prefix,
    // trailing space included, so change both places together.
    bool differ = createPassword != createPasswordConfirm;
    if (differ) createErrorText += "Passwords do not match. ";
    if (!policyToggle) {
        createErrorText += "You must read and agree to the user policy.";
        return false;
    }
    if (differ) return false;
    auto* s = Server();
    if (!s) return false;
    s->POST(s->host + "/users.xml",
            {{"user[name]", createName},
             {"user[email]", createEmail},
             {"user[password]", createPassword},
             {"user[password_confirmation]", createPasswordConfirm}},
            [](const RequestResult& r) {
                if (instance) instance->CreateAccountAttempt(r);
            });
    // Cleared once the request has been made. The early returns above leave the fields filled for
    // the user to correct.
    createPassword.clear();
    createPasswordConfirm.clear();
    return true;
}

void ProfileController::CreateAccountAttempt(const RequestResult& r) {
    // The service signs the new account in: show it as signed in.
    if (r.ok() && r.reply.UserProfile) SetUI(r.reply);
}

void ProfileController::SendForgotPassword() {
    Log::Line("Sending Request to server... ");
    auto* s = Server();
    if (!s) return;
    s->POST(s->host + "/users/password", {{"user[email]", forgotPasswordEmail}},
            [](const RequestResult& r) {
                if (instance) instance->SendForgotPasswordAttempt(r);
            });
}

void ProfileController::SendForgotPasswordAttempt(const RequestResult& r) {
    // The reset controls go away even when the request failed; the feedback appears only on
    // success. The button returns with the next sign-in that brings no profile.
    forgotPasswordButton = false;
    forgotPasswordPanel = false;
    if (r.ok())
        if (auto* ui = ErrorsUI::instance) ui->AddFeedback({"Password Reset Instructions Sent!"});
}

void ProfileController::CloseApp() {
    if (auto* s = Server()) s->CloseApp();
}

void ProfileController::Play() {
    // Closing first brings the main controls back before the game is loaded.
    Close();
    if (auto* s = Server()) s->LoadGame();
}

}  // namespace bw
