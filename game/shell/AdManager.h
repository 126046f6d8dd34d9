#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "game/shell/AdvertKit.h"

namespace bw {

class Scene;

/// The advertisement service: a banner shown and hidden with the main controls and full-screen
/// interstitials shown when a community project is played. Without a kit (this platform) every
/// call does nothing: no banner is made, nothing is requested, nothing is shown.
class AdManager : public Component {
public:
    /// The single service, or null.
    static AdManager* instance;

    /// The platform's kit; null here.
    std::unique_ptr<AdvertKit> kit;
    /// The platform integration's identifiers (none on this platform).
    std::string applicationId, bannerUnit, interstitialUnit;
    std::unique_ptr<AdBanner> banner;
    std::unique_ptr<AdInterstitial> interstitial;
    bool started = false;
    /// Whether the banner is meant to be on screen now.
    bool bannerShown = false;
    /// How many interstitials were shown and requested.
    int interstitialsShown = 0, interstitialsRequested = 0;
    /// The kit's interstitial events as logged, oldest first.
    std::vector<std::string> eventLog;

    /// Makes the "Ad Manager" object (no kit).
    static AdManager* Build(Scene& scene);

    /// Starts the kit once and requests the banner and the first interstitial.
    void AdsStart();
    void RequestBanner();
    /// A fresh interstitial with its event handlers, loading.
    void RequestInterstitial();
    void ShowAds();
    void HideAds();
    /// Shows the interstitial when one has loaded; otherwise nothing.
    void LoadInterstitial();
    /// Swaps the kit (tests, the automation console) and starts again with it.
    void UseKit(std::unique_ptr<AdvertKit> k);

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    ~AdManager() override;

private:
    void Note(const std::string& line);
};

}  // namespace bw
