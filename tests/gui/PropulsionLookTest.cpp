// The pushing parts in a real window: the game runs tests/gui/propulsion_look.lua, which places
// them from the library, belts the engine to a wheel with the pointer, switches each on with a tap
// and plays; the picture of play shows flames, smoke and the open canopy.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/render/Png.h"
#include "tests/gui/WindowScript.h"
#include "tests/support/TempDir.h"

namespace bw {
namespace {

const std::string kLookScript = std::string(BW_SOURCE_DIR) + "/tests/gui/propulsion_look.lua";

// Flame orange and the canopy's red, against the grey and green of the landscape.
bool Flame(Color p) { return p.r > 0.9f && p.g > 0.45f && p.g < 0.8f && p.b < 0.35f; }
bool Canopy(Color p) { return p.r > 0.85f && p.g < 0.4f && p.b < 0.3f; }

TEST(PropulsionLookWindow, PartsSwitchedOnShowTheirFlamesAndTheOpenCanopyInPlay) {
    test::TempDir dir;
    const std::string cmd = test::WindowScriptCommand(dir, kLookScript);
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    auto paused = Png::Load(dir / "propulsion_paused.png");
    auto playing = Png::Load(dir / "propulsion_playing.png");
    ASSERT_TRUE(paused);
    ASSERT_TRUE(playing);
    EXPECT_GT(test::CountPixels(*playing, Flame), 150) << "no flames in play";
    EXPECT_GT(test::CountPixels(*playing, Canopy), 2000) << "no open canopy";
    EXPECT_LT(test::CountPixels(*paused, Canopy), 500) << "the parachute is packed before play";
}

}  // namespace
}  // namespace bw
