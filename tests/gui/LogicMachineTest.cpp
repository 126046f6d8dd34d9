// A machine wired by hand in the logic editor of a real window: the game runs
// tests/gui/logic_machine.lua (finder, box moves, an OR gate, lines dragged from output to input,
// then play) and leaves a picture of the wired editor and one of its lines lit by the signal.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/render/Png.h"
#include "tests/gui/WindowScript.h"
#include "tests/support/TempDir.h"

namespace bw {
namespace {

const std::string kMachineScript = std::string(BW_SOURCE_DIR) + "/tests/gui/logic_machine.lua";

// The bright green of a line or handle carrying an on signal.
bool Lit(Color p) { return p.g > 0.85f && p.r < 0.45f && p.b < 0.5f; }

TEST(LogicMachineWindow, LinesDrawnByHandCarryThePressureSwitchToTheWinchAndLightUp) {
    test::TempDir dir;
    const std::string cmd = test::WindowScriptCommand(dir, kMachineScript);
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    auto wired = Png::Load(dir / "logic_wired.png");
    auto lit = Png::Load(dir / "logic_lit.png");
    ASSERT_TRUE(wired);
    ASSERT_TRUE(lit);
    // Before play nothing carries a signal; in play the three lines shine along their length.
    EXPECT_LT(test::CountPixels(*wired, Lit), 50) << "a line shows lit before play";
    EXPECT_GT(test::CountPixels(*lit, Lit), 1500) << "the lines are not lit in play";
}

}  // namespace
}  // namespace bw
