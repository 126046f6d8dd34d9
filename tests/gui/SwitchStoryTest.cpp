// A switch part driven through its on-screen toggle in a real window: the game runs
// tests/gui/switch_story.lua and leaves pictures of the toggle on and of the loaded project.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/render/Png.h"
#include "tests/gui/WindowScript.h"
#include "tests/support/TempDir.h"

namespace bw {
namespace {

const std::string kStoryScript = std::string(BW_SOURCE_DIR) + "/tests/gui/switch_story.lua";

/// Pixels of the upper right quarter (where the toggle was left) that pass the test.
template <class F>
int UpperRight(const Image& img, F test) {
    int n = 0;
    for (int y = img.height() / 2; y < img.height(); ++y)
        for (int x = img.width() / 2; x < img.width(); ++x)
            if (test(img.GetPixel(x, y))) ++n;
    return n;
}

// The toggle's two looks (hovered a little lighter).
bool OnGreen(Color p) { return p.g > p.r + 0.3f && p.g > p.b + 0.25f; }
bool OffGrey(Color p) {
    return std::abs(p.r - 0.35f) < 0.03f && std::abs(p.g - 0.37f) < 0.03f &&
           std::abs(p.b - 0.42f) < 0.03f;
}

TEST(SwitchStoryWindow, TheToggleDrivesTheSwitchAndComesBackFromTheSavedProject) {
    test::TempDir dir;
    const std::string cmd = test::WindowScriptCommand(dir, kStoryScript);
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    auto on = Png::Load(dir / "switch_on.png");
    auto loaded = Png::Load(dir / "switch_loaded.png");
    ASSERT_TRUE(on);
    ASSERT_TRUE(loaded);
    // The toggle sits in the upper right quarter: green while on, grey once the lever is off.
    EXPECT_GT(UpperRight(*on, OnGreen), 1500) << "no toggle showing on";
    EXPECT_LT(UpperRight(*loaded, OnGreen), 100) << "the loaded toggle shows on";
    EXPECT_GT(UpperRight(*loaded, OffGrey), 1500) << "no toggle in the loaded project";
}

}  // namespace
}  // namespace bw
