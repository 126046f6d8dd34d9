/*
 * Draws the account window from ProfileController's public fields on each GUI pass, or the user
 * policy page in its place. Text fields and the policy tick write straight into those fields.
 * Presses that start an action are only noted in `act` and carried out after ImGui::End, so the
 * flags that choose the layout do not change halfway through drawing. The Facebook, rename and
 * policy helpers are reached through their `instance` pointers and skipped when absent.
 */
#include <imgui.h>

#include <string>

#include "engine/ui/Controls.h"
#include "game/online/client/CommunityViews.h"
#include "game/online/client/EditProfile.h"
#include "game/online/client/FacebookManager.h"
#include "game/online/client/ProfileController.h"
#include "game/online/client/ServerHandler.h"
#include "game/online/client/UserTermsUI.h"
#include "game/shell/PhraseCollector.h"

namespace bw {

namespace {

std::string Tr(const std::string& english) { return PhraseCollector::Localize(english); }

// A labelled one-line field; secrets are drawn as dots.
bool Field(const char* label, const char* name, std::string& text, bool secret = false) {
    // The label stands on its own line, and a width of -1 stretches the input to the window's
    // right edge.
    ImGui::TextUnformatted(Tr(label).c_str());
    ImGui::SetNextItemWidth(-1);
    // ImGui does not display what follows "##" but uses it as the id. Building the id from the
    // name keeps fields apart that share a label, such as the "E-mail" fields for sign-in and
    // sign-up.
    bool changed = ui::InputString((std::string("##") + name).c_str(), text,
                                   secret ? ImGuiInputTextFlags_Password : 0);
    ui::Named(name, false);
    return changed;
}

// The caption is translated, the name is not, so the name is the same in all languages. The
// caption is also the ImGui id: two buttons in one window need different captions.
bool Button(const char* caption, const char* name) {
    return ui::Named(name, ImGui::Button(Tr(caption).c_str()));
}

// Both windows are centred anew on each pass, so moving them or saving their place would have no
// effect.
constexpr ImGuiWindowFlags kFixed = ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
                                    ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings;

void PolicyPage(UserTermsUI& t) {
    const ImGuiIO& io = ImGui::GetIO();
    // The pivot of 0.5 puts the window's middle, not its corner, at the given point: on a 1920 by
    // 1080 display that is 960, 540.
    ImGui::SetNextWindowPos({io.DisplaySize.x * 0.5f, io.DisplaySize.y * 0.5f}, ImGuiCond_Always,
                            {0.5f, 0.5f});
    // The width follows the font size, so the line length stays readable at larger text; the
    // height is three quarters of the display, 810 of 1080.
    ImGui::SetNextWindowSize({ImGui::GetFontSize() * 34, io.DisplaySize.y * 0.75f});
    // ImGui takes the id from "###" onwards, so a title in another language still belongs to the
    // same window.
    ImGui::Begin((Tr("User Policy") + "###UserPolicy").c_str(), nullptr, kFixed);
    ui::NamedWindow("User Policy Panel");
    bool close = Button("Close", "User Policy Close");
    ImGui::Separator();
    // The text scrolls in a child of its own, which keeps the Close button above it in view.
    // EndChild and End must be called whatever BeginChild and Begin return.
    ImGui::BeginChild("##policy");
    ImGui::PushTextWrapPos(0);
    // Drawn unformatted, so a percent sign in the terms is shown as it is.
    ImGui::TextUnformatted(t.recievedTerms ? t.text.c_str() : Tr("Loading...").c_str());
    ImGui::PopTextWrapPos();
    ImGui::EndChild();
    ImGui::End();
    if (close) t.shown = false;
}

}  // namespace

void ProfileView::OnGUI() {
    auto* pc = ProfileController::instance;
    // The policy page comes before the check on the account window, so it shows even when that
    // window is closed and hides it while both are open.
    if (auto* t = UserTermsUI::instance; t && t->shown) {
        PolicyPage(*t);
        return;
    }
    if (!pc || !pc->shown()) return;
    auto* server = ServerHandler::instance;
    const ImGuiIO& io = ImGui::GetIO();
    ImGui::SetNextWindowPos({io.DisplaySize.x * 0.5f, io.DisplaySize.y * 0.5f}, ImGuiCond_Always,
                            {0.5f, 0.5f});
    // A height of 0 lets ImGui fit the window to its contents, which change with the panels shown.
    ImGui::SetNextWindowSize({ImGui::GetFontSize() * 30, 0}, ImGuiCond_Always);
    ImGui::Begin((Tr("Account") + "###AccountWindow").c_str(), nullptr, kFixed);
    ui::NamedWindow("Account Panel");
    if (pc->requiredObj)
        ImGui::TextColored({1, 0.8f, 0.3f, 1}, "%s", Tr("Sign in to do this").c_str());
    if (server && server->cannotConnect)
        ImGui::TextColored({1, 0.4f, 0.4f, 1}, "%s",
                           Tr("Cannot connect to server.  Please try again later.").c_str());

    // Holds one action per pass; a later assignment would replace an earlier one.
    enum class Act {
        None,
        Login,
        Logout,
        Create,
        Forgot,
        ShowForgot,
        Close,
        Play,
        Rename,
        Save,
        Policy,
        Social,
        Code
    } act = Act::None;
    // The order decides which panel shows: signed in first, then the browser sign-in prompt, with
    // the sign-in and sign-up forms as the fallback.
    if (pc->authPanel) {
        if (pc->userInfoBox) {
            ImGui::Text("%s", pc->usernameText.c_str());
            ui::Named("Account Name", false);
            ImGui::TextDisabled("%s", pc->emailText.c_str());
        }
        auto* edit = EditProfile::instance;
        // While the name is being edited, the field with Save and Cancel takes the place of the
        // Change Name button.
        if (edit && edit->shown) {
            Field("User name", "Account Rename Field", edit->textInput);
            if (Button("Save", "Account Rename Save")) act = Act::Save;
            ImGui::SameLine();
            // Changed at once because `shown` has already been read in this pass; the field is
            // gone on the next one.
            if (Button("Cancel", "Account Rename Cancel")) edit->shown = false;
        } else if (pc->userInfoBox && Button("Change Name", "Account Rename")) {
            act = Act::Rename;
        }
        if (pc->linkSocialAccountsObj && Button("Link Facebook", "Account Link Social"))
            act = Act::Social;
        ImGui::Separator();
        if (pc->PlayButton && Button("Play", "Account Play")) act = Act::Play;
        if (pc->SignoutButton) {
            // SetUI turns PlayButton on before SignoutButton, so there is a Play button on the
            // line to sit beside.
            ImGui::SameLine();
            if (Button("Sign Out", "Account Sign Out")) act = Act::Logout;
        }
    } else if (pc->linkWithCodePanel) {
        ImGui::PushTextWrapPos(0);
        ImGui::TextUnformatted(
            Tr("Finish signing in in your browser, then come back and press Continue.").c_str());
        ImGui::PopTextWrapPos();
        if (Button("Continue", "Account Link Continue")) act = Act::Code;
    } else {
        ImGui::TextUnformatted(Tr("Sign In").c_str());
        Field("E-mail", "Sign In Email", pc->loginEmail);
        Field("Password", "Sign In Password", pc->loginPassword, true);
        if (Button("Sign In", "Sign In Button")) act = Act::Login;
        ImGui::SameLine();
        if (Button("Sign in with Facebook", "Sign In Social")) act = Act::Social;
        // Offered once a sign-in has failed, and replaced by the e-mail field when pressed.
        if (pc->forgotPasswordButton && !pc->forgotPasswordPanel) {
            if (Button("Forgot Password?", "Forgot Password Button")) act = Act::ShowForgot;
        }
        if (pc->forgotPasswordPanel) {
            Field("E-mail", "Forgot Password Email", pc->forgotPasswordEmail);
            if (Button("Send", "Forgot Password Send")) act = Act::Forgot;
        }
        ImGui::Separator();
        ImGui::TextUnformatted(Tr("Sign Up").c_str());
        Field("User name", "Sign Up Name", pc->createName);
        Field("E-mail", "Sign Up Email", pc->createEmail);
        Field("Password", "Sign Up Password", pc->createPassword, true);
        Field("Confirm password", "Sign Up Password Confirm", pc->createPasswordConfirm, true);
        ui::Named("Sign Up Policy Toggle",
                  ImGui::Checkbox(Tr("I agree to the user policy").c_str(), &pc->policyToggle));
        ImGui::SameLine();
        if (ImGui::SmallButton(Tr("Read").c_str())) act = Act::Policy;
        ui::Named("Sign Up Policy Read", false);
        if (!pc->createErrorText.empty()) {
            ImGui::PushStyleColor(ImGuiCol_Text, IM_COL32(230, 120, 60, 255));
            ImGui::PushTextWrapPos(0);
            // The two checks are separate phrases, shown in the order they were found.
            std::string shown;
            // Translations are looked up by whole phrase, so the joined text has to be split
            // again. `rfind(mismatch, 0) == 0` tests for a prefix. With both complaints present,
            // the part after the 24 characters of the first is the policy phrase; with the
            // mismatch alone that part is empty, which substr allows at the very end.
            const std::string& e = pc->createErrorText;
            const std::string mismatch = "Passwords do not match. ";
            if (e.rfind(mismatch, 0) == 0)
                shown = Tr(mismatch) + Tr(e.substr(mismatch.size()));
            else
                shown = Tr(e);
            ImGui::TextUnformatted(shown.c_str());
            ui::Named("Sign Up Errors", false);
            ImGui::PopTextWrapPos();
            ImGui::PopStyleColor();
        }
        if (Button("Sign Up", "Sign Up Button")) act = Act::Create;
    }
    ImGui::Separator();
    if (pc->closeObj && Button("Close", "Account Close")) act = Act::Close;
    ImGui::End();

    switch (act) {
        case Act::Login:
            pc->Login();
            break;
        case Act::Logout:
            pc->Logout();
            break;
        case Act::Create:
            // The returned bool is not needed: a refusal leaves its reason in createErrorText,
            // which the next pass draws.
            pc->CreateAccount();
            break;
        case Act::Forgot:
            pc->SendForgotPassword();
            break;
        case Act::ShowForgot:
            // Opens the e-mail field only; the request goes out with Send.
            pc->forgotPasswordPanel = true;
            break;
        case Act::Close:
            pc->Close();
            break;
        case Act::Play:
            pc->Play();
            break;
        case Act::Rename:
            if (auto* e = EditProfile::instance) e->Show();
            break;
        case Act::Save:
            if (auto* e = EditProfile::instance) e->UpdateProfile();
            break;
        case Act::Policy:
            if (auto* t = UserTermsUI::instance) t->Show();
            break;
        case Act::Social:
            // Linking from the signed-in panel and signing in from the signed-out one both end
            // here.
            if (auto* fb = FacebookManager::instance) fb->Login();
            break;
        case Act::Code:
            if (auto* fb = FacebookManager::instance) fb->SignInWithCode();
            break;
        case Act::None:
            break;
    }
}

}  // namespace bw
