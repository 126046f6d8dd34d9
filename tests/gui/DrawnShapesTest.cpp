// Drawn shapes in a real window: the draw tool's choices, the material and colour panel, a loop
// and a circle drawn with the pointer, and paint with no colour. The game runs
// tests/gui/drawn_shapes.lua.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/render/Png.h"
#include "tests/gui/WindowScript.h"
#include "tests/support/TempDir.h"

namespace bw {
namespace {

const std::string kScript = std::string(BW_SOURCE_DIR) + "/tests/gui/drawn_shapes.lua";

// How many pixels of the picture are clearly blue (drawn ice painted blue).
int BluePixels(const Image& img) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            Color p = img.GetPixel(x, y);
            if (p.b > 0.5f && p.b > p.r + 0.3f && p.b > p.g + 0.2f) ++n;
        }
    return n;
}

TEST(DrawnShapesWindow, DrawsPaintsAndRepaintsShapes) {
    test::TempDir dir;
    const std::string cmd = test::WindowScriptCommand(dir, kScript);
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    auto drawn = Png::Load(dir / "drawn.png");
    auto repainted = Png::Load(dir / "repainted.png");
    ASSERT_TRUE(drawn && repainted);
    // Two blue shapes, then one of them back to plain ice: fewer blue pixels.
    int before = BluePixels(*drawn), after = BluePixels(*repainted);
    EXPECT_GT(before, 2000);
    EXPECT_LT(after, before - 500);
}

}  // namespace
}  // namespace bw
