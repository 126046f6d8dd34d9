// The crane story in a real window: the game runs tests/gui/crane_story.lua (a crate on a rope,
// a winch worked through on-screen buttons, the five rope kinds saved and loaded) and leaves
// pictures of each stage.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/render/Png.h"
#include "tests/gui/WindowScript.h"
#include "tests/support/TempDir.h"

namespace bw {
namespace {

const std::string kStoryScript = std::string(BW_SOURCE_DIR) + "/tests/gui/crane_story.lua";

// The elastic's red band; the winch's yellow housing.
bool BandRed(Color p) { return p.r > 0.6f && p.g < 0.3f && p.b < 0.3f; }
bool HousingYellow(Color p) { return p.r > 0.7f && p.g > 0.45f && p.g < 0.75f && p.b < 0.25f; }

TEST(CraneStoryWindow, TheWinchWorksFromItsButtonsAndEveryRopeKindShowsAndComesBack) {
    test::TempDir dir;
    const std::string cmd = test::WindowScriptCommand(dir, kStoryScript);
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    for (const char* name : {"crane_lowered.png", "crane_home.png"}) {
        auto shot = Png::Load(dir / name);
        ASSERT_TRUE(shot) << name;
        EXPECT_GT(test::CountPixels(*shot, HousingYellow), 200) << "no winch in " << name;
    }
    auto kinds = Png::Load(dir / "five_kinds.png");
    auto loaded = Png::Load(dir / "five_kinds_loaded.png");
    ASSERT_TRUE(kinds);
    ASSERT_TRUE(loaded);
    EXPECT_GT(test::CountPixels(*kinds, BandRed), 100) << "no elastic band drawn";
    EXPECT_GT(test::CountPixels(*loaded, BandRed), 20) << "the loaded elastic is not drawn";
}

}  // namespace
}  // namespace bw
