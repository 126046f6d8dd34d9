#pragma once
#include <functional>
#include <memory>
#include <string>

namespace bw {

/// A banner of the kit's standard size along the bottom of the screen.
class AdBanner {
public:
    virtual ~AdBanner() = default;
    virtual void Load() = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
};

/// A full-screen advert shown between moments of play.
class AdInterstitial {
public:
    /// What the kit reports about this advert; each may be unset.
    struct Events {
        std::function<void()> loaded;
        std::function<void(const std::string& message)> failed;
        std::function<void()> opened;
        std::function<void()> closed;
        std::function<void()> leavingApplication;
    };
    virtual ~AdInterstitial() = default;
    virtual void SetEvents(Events events) = 0;
    virtual void Load() = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
};

/// What the game needs of an advertisement kit. Phones have one; this platform has none, so
/// the game makes no banner, requests nothing and shows nothing.
class AdvertKit {
public:
    virtual ~AdvertKit() = default;
    /// Starts the kit for the application's identifier.
    virtual void Initialise(const std::string& applicationId) = 0;
    virtual std::unique_ptr<AdBanner> CreateBanner(const std::string& unit) = 0;
    virtual std::unique_ptr<AdInterstitial> CreateInterstitial(const std::string& unit) = 0;
};

}  // namespace bw
