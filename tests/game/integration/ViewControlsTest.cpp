// The view as the player reaches it: the V key and the view window flip between the flat and
// the perspective view, the window's jumps move the camera through the air to space and back
// to the ground, and the advert hooks stay silent without a kit.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/Camera.h"
#include "engine/scene/Object.h"
#include "game/editor/ClickController.h"
#include "game/shell/AdManager.h"
#include "game/shell/ProjectionKey.h"
#include "game/shell/SlidingWindow.h"
#include "game/shell/ViewPanel.h"
#include "game/terrain/TerrainController.h"
#include "tests/support/GameHarness.h"

namespace bw {
namespace {

// The view is driven by key and button presses sent from Lua, then read back from the camera, the
// view panel and the advert manager. Presses are followed by enough frames for their effect to
// finish: about 80 for a change of projection, 30 or 40 for a sliding window, and a few for a
// camera jump. Shortening those waits would read a state that is still changing.
class ViewControlsTest : public ::testing::Test {
protected:
    void Run(const std::string& code) {
        Status s = game.Run(code);
        ASSERT_TRUE(s) << s.error;
    }
    // Looked up on each call, so no test holds on to a camera from earlier frames.
    Camera& Cam() { return *Camera::Main(game.scene()); }
    test::GameHarness game{test::GameHarness::Options{.ownDataFolder = true}};
};

TEST_F(ViewControlsTest, TheKeyFlipsTheProjectionAndSpaceStillPlays) {
    game.Frames(2);
    ASSERT_TRUE(Cam().orthographic);
    Run("key('v') frames(1) key('v', false) frames(80)");
    EXPECT_FALSE(Cam().orthographic) << "the blend to the perspective view ended";
    auto* sw = Cam().object()->GetComponent<PerspectiveSwitcher>();
    ASSERT_TRUE(sw);
    // The switcher's own flag is checked beside the camera's because it holds the chosen view,
    // whereas the camera is given 80 frames to arrive there. That is why the space check below can
    // use it after only 5 frames.
    EXPECT_FALSE(sw->orthoOn);
    Run("key('space') frames(1) key('space', false) frames(5)");
    EXPECT_FALSE(sw->orthoOn) << "space plays and pauses, it does not flip the view";
    Run("key('v') frames(1) key('v', false) frames(80)");
    EXPECT_TRUE(Cam().orthographic);
}

TEST_F(ViewControlsTest, TheViewWindowSwitchesTheViewAndJumpsInAltitude) {
    game.Frames(2);
    Run("press('Menu Button') frames(30) press('View Button') frames(30)");
    ViewPanel* v = ViewPanel::instance;
    ASSERT_TRUE(v);
    EXPECT_TRUE(v->ourWindow->shown());
    Run("press('Perspective View') frames(80)");
    EXPECT_FALSE(Cam().orthographic);
    Run("press('Flat View') frames(80)");
    EXPECT_TRUE(Cam().orthographic);

    struct Jump {
        const char* button;
        float altitude;
    };
    // The altitudes come from the panel's own constants, so changing one there does not break this
    // test; it checks that the button and the constant agree to within 1 unit.
    for (Jump j : {Jump{"Go To Space", ViewPanel::kSpace}, Jump{"Go To Clouds", ViewPanel::kClouds},
                   Jump{"Go To Edge Of Space", ViewPanel::kEdgeOfSpace}}) {
        Run(std::string("press('") + j.button + "') frames(3)");
        EXPECT_NEAR(Cam().transform().position().y, j.altitude, 1.0f) << j.button;
    }
    Run("press('Go To Ground') frames(3)");
    // Read after the jump, since the ground height has to be taken at the x where the camera ended
    // up.
    const float x = Cam().transform().position().x;
    auto ground = TerrainController::instance->GroundHeightAt(x);
    ASSERT_TRUE(ground);
    const float y = Cam().transform().position().y;
    // The ground line sits in the lower part of the view, as at the opening.
    EXPECT_GT(y, *ground);
    // With orthographicSize as half the view's height, the two bounds put the ground line between
    // the bottom edge and the centre. For ground at 10 and a size of 6, a camera at 13 sees 7 to
    // 19, with the ground a quarter of the way up.
    EXPECT_LT(y, *ground + Cam().orthographicSize);
    Run("press('Close View Button') frames(40)");
    EXPECT_FALSE(v->ourWindow->shown());
}

TEST_F(ViewControlsTest, AdvertsStaySilentWithoutAKitAndFollowTheControlsWithOne) {
    game.Frames(2);
    AdManager* ads = AdManager::instance;
    ASSERT_TRUE(ads);
    // The same menu round trip is made without a kit and again with one, so the difference in the
    // banner comes from the kit alone.
    Run("press('Menu Button') frames(30) press('Close Menu Button') frames(30)");
    EXPECT_FALSE(ads->kit);
    EXPECT_FALSE(ads->banner);
    EXPECT_EQ(ads->interstitialsRequested, 0);
    Run("ads_fake() frames(2)");
    Run("press('Menu Button') frames(30)");
    EXPECT_FALSE(ads->bannerShown) << "the banner goes with the main controls";
    Run("press('Close Menu Button') frames(30)");
    EXPECT_TRUE(ads->bannerShown);
    Run("ads_interstitial() frames(2)");
    EXPECT_EQ(ads->interstitialsShown, 1);
    Run("ads_close() frames(2)");
    // Two requests by the time the advert is closed: one for the advert that was shown and one for
    // the next.
    EXPECT_EQ(ads->interstitialsRequested, 2);
}

}  // namespace
}  // namespace bw
