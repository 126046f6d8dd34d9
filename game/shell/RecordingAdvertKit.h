#pragma once
#include <string>
#include <vector>

#include "game/shell/AdvertKit.h"

namespace bw {

/// A kit that shows nothing but records what the game asked of it; interstitials load when
/// `FinishLoads` says so (or at once with `loadAtOnce`). Tests and the automation console use
/// it to watch the advertisement service on a platform without adverts.
class RecordingAdvertKit : public AdvertKit {
public:
    /// Shared record of the calls, readable after the kit moved into the service.
    struct Record {
        std::string applicationId;
        int initialised = 0;
        int bannersMade = 0, bannerLoads = 0, bannerShows = 0, bannerHides = 0;
        bool bannerVisible = false;
        int interstitialsMade = 0, interstitialLoads = 0, interstitialShows = 0;
        /// Interstitials made and not yet loaded.
        std::vector<class RecordedInterstitial*> pending;
        /// The interstitial on screen, or null.
        RecordedInterstitial* onScreen = nullptr;
    };
    std::shared_ptr<Record> record = std::make_shared<Record>();
    /// Interstitials report loaded as soon as they are asked to load.
    bool loadAtOnce = true;
    /// The next load fails with this message instead (empty: loads succeed).
    std::string failNextLoad;

    void Initialise(const std::string& applicationId) override;
    std::unique_ptr<AdBanner> CreateBanner(const std::string& unit) override;
    std::unique_ptr<AdInterstitial> CreateInterstitial(const std::string& unit) override;
    /// Completes every pending load (each reports loaded).
    static void FinishLoads(Record& r);
    /// Closes the interstitial on screen, as the player's close button does.
    static void CloseShown(Record& r);
};

}  // namespace bw
