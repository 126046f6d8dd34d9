// The first tutorial in the window, completed with the pointer on the spotlighted controls
// alone (tests/gui/first_tutorial.lua); a picture of every step.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/render/Png.h"
#include "tests/gui/WindowScript.h"
#include "tests/support/TempDir.h"

namespace bw {
namespace {

TEST(FirstTutorialWindow, IsCompletedWithPressesOnTheSpotlightAndAPictureOfEachStep) {
    test::TempDir dir;
    const std::string cmd = test::WindowScriptCommand(
        dir, std::string(BW_SOURCE_DIR) + "/tests/gui/first_tutorial.lua");
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    // 17 spotlighted presses, 5 taps on the world, the cart running, the save panel, the end.
    for (int i = 1; i <= 25; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "step%02d.png", i);
        auto img = Png::Load(dir / name);
        ASSERT_TRUE(img) << name;
        EXPECT_GT(img->width(), 0) << name;
    }
}

}  // namespace
}  // namespace bw
