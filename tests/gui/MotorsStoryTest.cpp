// The motor parts in a real window: the game runs tests/gui/motors_story.lua (a cart whose
// wheel joints are ticked in the joint selector for a motor controller and driven in play, a
// piston lifting a crate) and leaves pictures of each stage.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/render/Png.h"
#include "tests/gui/WindowScript.h"
#include "tests/support/TempDir.h"

namespace bw {
namespace {

const std::string kStoryScript = std::string(BW_SOURCE_DIR) + "/tests/gui/motors_story.lua";

// The motor controller's blue case; the piston's red cylinder.
bool CaseBlue(Color p) { return p.b > 0.45f && p.r < 0.35f && p.g > 0.25f && p.g < 0.5f; }
bool CylinderRed(Color p) { return p.r > 0.55f && p.g < 0.3f && p.b < 0.25f; }

TEST(MotorsStoryWindow, AControllerDrivesTheTickedWheelsAndAPistonLiftsACrate) {
    test::TempDir dir;
    const std::string cmd = test::WindowScriptCommand(dir, kStoryScript);
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    for (const char* name : {"motors_paused.png", "motors_playing.png"}) {
        auto shot = Png::Load(dir / name);
        ASSERT_TRUE(shot) << name;
        EXPECT_GT(test::CountPixels(*shot, CaseBlue), 200) << "no motor controller in " << name;
        EXPECT_GT(test::CountPixels(*shot, CylinderRed), 200) << "no piston in " << name;
    }
    for (const char* name : {"motors_selector.png", "motors_settings_ru.png"})
        EXPECT_TRUE(Png::Load(dir / name)) << name;
}

}  // namespace
}  // namespace bw
