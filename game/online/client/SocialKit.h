#pragma once
#include <functional>
#include <string>

namespace bw {

/// What the game needs of a social network's login kit. Phones have one; the desktop has none,
/// so there the account signs in through the network's web page and a link code instead.
class SocialKit {
public:
    struct ShareResult {
        bool cancelled = false;
        std::string error;
        std::string postId;
    };
    virtual ~SocialKit() = default;
    /// Starts the kit; `onInit` when ready, `onHideUnity(shown)` when its dialogs cover the game.
    virtual void Init(std::function<void()> onInit, std::function<void(bool shown)> onHide) = 0;
    virtual bool IsInitialized() const = 0;
    virtual bool IsLoggedIn() const = 0;
    /// Logs in asking for publish rights (true) or for "public_profile" and "email".
    virtual void LogIn(bool publish, std::function<void()> done) = 0;
    virtual void LogOut() = 0;
    virtual std::string TokenString() const = 0;
    virtual std::string UserId() const = 0;
    /// Shows the share dialog for a link.
    virtual void Share(const std::string& link, std::function<void(const ShareResult&)> done) = 0;
    /// Whether logging in goes through the kit (phones) rather than the web page and a code.
    virtual bool LogsInNatively() const = 0;
    /// Opens an address in the player's browser; false when it could not be started.
    virtual bool OpenBrowser(const std::string& url) = 0;
};

/// The desktop: no kit of the network's own; the web login and the browser are all there is.
class DesktopSocialKit : public SocialKit {
public:
    void Init(std::function<void()> onInit, std::function<void(bool)>) override {
        if (onInit) onInit();
    }
    bool IsInitialized() const override { return true; }
    bool IsLoggedIn() const override { return false; }
    void LogIn(bool, std::function<void()> done) override {
        if (done) done();
    }
    void LogOut() override {}
    std::string TokenString() const override { return {}; }
    std::string UserId() const override { return {}; }
    void Share(const std::string&, std::function<void(const ShareResult&)> done) override {
        if (done) done({false, "There is no share dialog on this computer", {}});
    }
    bool LogsInNatively() const override { return false; }
    /// Runs "xdg-open" with the address as its one argument: no shell sees it.
    bool OpenBrowser(const std::string& url) override;
};

}  // namespace bw
