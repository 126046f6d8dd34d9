#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "game/online/client/SocialKit.h"

namespace bw {

struct RequestResult;

/// Social sign-in and sharing through a `SocialKit`. On the desktop the login is the network's
/// web page with a fresh link code as its state, then a sign-in with that code. One per scene.
class FacebookManager : public Component {
public:
    static FacebookManager* instance;
    std::string Status, LastResponse;
    std::string shareLink;
    /// The kit (the desktop's unless a test or a platform set another before Awake).
    std::unique_ptr<SocialKit> kit;

    void Login();
    void LinkAccounts();
    void StartLoginAttempt(std::function<void()> callback);
    void OnLogin();
    void FBLoginToServerReturned(const RequestResult& r);
    void FBWebLoginReturn();
    /// The link panel's button: signs in with the pending code, then forgets the code.
    void SignInWithCode();
    void CallFBLogin();
    void Logout();
    void ShareProject(int id);
    void ShareApp();
    void OnShareLogin();
    void ShareLink(const std::string& link);
    void ShareCallback(const SocialKit::ShareResult& result);
    void InitCallback();
    void OnHideUnity(bool shown);

    /// The web login page address for a code (the settings' page with the code as state).
    static std::string WebLoginAddress(const std::string& code);

    void Awake() override;
    void OnDestroy() override;
    ~FacebookManager() override;

private:
    /// Shares `link` when logged in to the network, else starts the login with the warning.
    void ShareOrLogIn(const std::string& link, const std::string& loginWarning);
};

/// Settings of the social network and the public addresses.
namespace SocialSettings {
inline constexpr const char* kWebLogin = "social_web_login";
inline constexpr const char* kProjectAddress = "public_project_address";
inline constexpr const char* kHomeAddress = "public_home_address";
/// The network's web login; the code is appended as its state.
inline constexpr const char* kDefaultWebLogin =
    "https://www.facebook.com/dialog/oauth?response_type=token&scope=public_profile,email&state=";
inline constexpr const char* kDefaultHome = "https://boxwright.org";
}  // namespace SocialSettings

}  // namespace bw
