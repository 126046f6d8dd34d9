#pragma once
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/online/APIReturn.h"

namespace bw {

class SlidingWindow;
struct RequestResult;

/// The account window: signed in it shows the name and e-mail (its boxes sliding in 0.5 seconds
/// apart), signed out the sign-in, sign-up and forgotten-password panels. One per scene.
class ProfileController : public Component {
public:
    static ProfileController* instance;

    Ref<SlidingWindow> ourWindow;
    /// What the window shows; the view draws exactly these.
    bool backgroundImage = false;
    bool authPanel = false, noAuthPanel = true, linkWithCodePanel = false;
    bool forgotPasswordButton = false, forgotPasswordPanel = false, signupSectionPanel = false;
    bool userInfoBox = false, PlayButton = false, SignoutButton = false;
    bool titleObj = true, requiredObj = false, closeObj = true;
    bool linkSocialAccountsObj = false;
    bool policyToggle = false;
    std::string usernameText, emailText;
    std::string loginEmail, loginPassword;
    std::string createName, createEmail, createPassword, createPasswordConfirm;
    std::string forgotPasswordEmail;
    std::string createErrorText;
    /// Seconds between the signed-in boxes sliding in.
    float boxDelay = 0.5f;

    void GetProfile();
    void GetIndex();
    void IndexReturned(const RequestResult& r);
    void SetUI(const APIReturn& apiReturn);
    /// Opens the window because an action needs a signed-in user.
    void LogUserIn();
    bool IsLoggedIn() const;
    void Login();
    void LoginAttempt(const RequestResult& r);
    void LoginReturned(const RequestResult& r);
    /// Ends the session on the service (with the current cookie), then forgets it here.
    void Logout();
    void LogoutAttempt(const RequestResult& r);
    /// Checks the sign-up fields; sends nothing while the passwords differ or the policy is not
    /// agreed to. Returns whether the request went out.
    bool CreateAccount();
    void CreateAccountAttempt(const RequestResult& r);
    void SendForgotPassword();
    void SendForgotPasswordAttempt(const RequestResult& r);
    void CloseApp();
    /// The signed-in Play button: back to the game.
    void Play();
    /// Shows or hides the window (the main controls step aside while it is open).
    void Open();
    void Close();
    bool shown() const;

    ProfileController();
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    ~ProfileController() override;

private:
    static void StoreCookieOf(const RequestResult& r);
    bool asked_ = false;
};

}  // namespace bw
