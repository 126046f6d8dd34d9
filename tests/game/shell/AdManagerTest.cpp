// The advertisement service: with no kit it asks for and shows nothing; with the recording kit
// it starts once, keeps a banner with the main controls and loads a fresh interstitial after
// each showing.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/shell/AdManager.h"
#include "game/shell/RecordingAdvertKit.h"
#include "tests/game/shell/ShellFixture.h"

namespace bw {
namespace {

class AdManagerTest : public test::ShellTest {
protected:
    AdManager* ads = AdManager::Build(*scene);
    /// Gives the service a recording kit whose interstitials load only when told.
    RecordingAdvertKit::Record& Record(bool loadAtOnce = false) {
        auto kit = std::make_unique<RecordingAdvertKit>();
        kit->loadAtOnce = loadAtOnce;
        auto record = kit->record;
        ads->UseKit(std::move(kit));
        records_.push_back(record);
        return *record;
    }
    bool Logged(const std::string& line) const {
        for (auto& l : ads->eventLog)
            if (l == line) return true;
        return false;
    }

private:
    std::vector<std::shared_ptr<RecordingAdvertKit::Record>> records_;
};

TEST_F(AdManagerTest, WithoutAKitNothingIsMadeRequestedOrShown) {
    Frames(2);
    ads->AdsStart();
    ads->ShowAds();
    ads->LoadInterstitial();
    ads->HideAds();
    EXPECT_FALSE(ads->started);
    EXPECT_FALSE(ads->banner);
    EXPECT_FALSE(ads->interstitial);
    EXPECT_EQ(ads->interstitialsRequested, 0);
    EXPECT_EQ(ads->interstitialsShown, 0);
    EXPECT_TRUE(ads->eventLog.empty());
}

TEST_F(AdManagerTest, StartsOnceWithABannerAndAnInterstitialRequest) {
    auto& r = Record();
    // Enabling the service again does not start the kit a second time.
    ads->object()->SetActive(false);
    ads->object()->SetActive(true);
    ads->AdsStart();
    EXPECT_EQ(r.initialised, 1);
    EXPECT_EQ(r.bannersMade, 1);
    EXPECT_EQ(r.bannerLoads, 1);
    EXPECT_EQ(r.interstitialsMade, 1);
    EXPECT_EQ(r.interstitialLoads, 1);
    EXPECT_FALSE(r.bannerVisible) << "the banner waits for the main controls";
    ads->ShowAds();
    EXPECT_TRUE(r.bannerVisible);
    ads->HideAds();
    EXPECT_FALSE(r.bannerVisible);
}

TEST_F(AdManagerTest, ABannerMadeWhileTheControlsShowComesUpWithThem) {
    ads->ShowAds();
    auto& r = Record();
    EXPECT_TRUE(r.bannerVisible);
}

TEST_F(AdManagerTest, InterstitialShowsOnlyOnceLoadedAndAFreshOneLoadsAfterClosing) {
    auto& r = Record();
    // Before any interstitial loaded nothing shows.
    ads->LoadInterstitial();
    EXPECT_EQ(r.interstitialShows, 0);
    EXPECT_FALSE(Logged("HandleAdOpened event received"));

    RecordingAdvertKit::FinishLoads(r);
    EXPECT_TRUE(Logged("HandleAdLoaded event received"));
    ads->LoadInterstitial();
    EXPECT_EQ(r.interstitialShows, 1);
    EXPECT_EQ(ads->interstitialsShown, 1);
    EXPECT_TRUE(Logged("HandleAdOpened event received"));
    // Shown once: asking again before the player closed it shows nothing more.
    ads->LoadInterstitial();
    EXPECT_EQ(r.interstitialShows, 1);

    RecordingAdvertKit::CloseShown(r);
    EXPECT_TRUE(Logged("HandleAdClosed event received"));
    EXPECT_EQ(r.interstitialsMade, 2) << "a fresh one is requested after each showing";
    EXPECT_EQ(ads->interstitialsRequested, 2);
    ads->LoadInterstitial();
    EXPECT_EQ(r.interstitialShows, 1) << "the fresh one has not loaded yet";
    RecordingAdvertKit::FinishLoads(r);
    ads->LoadInterstitial();
    EXPECT_EQ(r.interstitialShows, 2);
}

TEST_F(AdManagerTest, AFailedLoadIsLoggedWithItsMessageAndShowsNothing) {
    auto kit = std::make_unique<RecordingAdvertKit>();
    kit->failNextLoad = "No fill";
    auto record = kit->record;
    ads->UseKit(std::move(kit));
    EXPECT_TRUE(Logged("HandleFailedToReceiveAd event received with message: No fill"));
    ads->LoadInterstitial();
    EXPECT_EQ(record->interstitialShows, 0);
}

}  // namespace
}  // namespace bw
