// The parts library in a real window: categories with icons, parts placed through "Tap To Add"
// and cleared through the alert. The game runs tests/gui/parts_library.lua.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "engine/render/Png.h"
#include "tests/gui/WindowScript.h"
#include "tests/support/TempDir.h"

namespace bw {
namespace {

const std::string kLibraryScript = std::string(BW_SOURCE_DIR) + "/tests/gui/parts_library.lua";

size_t Colours(const Image& img, int x0, int y0, int x1, int y1) {
    std::set<uint32_t> c;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            Color p = img.GetPixel(x, y);
            c.insert(uint32_t(p.r * 255) << 16 | uint32_t(p.g * 255) << 8 | uint32_t(p.b * 255));
        }
    return c.size();
}

TEST(PartsLibraryWindow, ShowsIconsAndPlacesAndClearsParts) {
    test::TempDir dir;
    const std::string cmd = test::WindowScriptCommand(dir, kLibraryScript);
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    for (const char* shot : {"library_root.png", "library_simple.png", "placed.png"}) {
        auto img = Png::Load(dir / shot);
        ASSERT_TRUE(img) << shot;
        // The library hangs at the upper left beside the tool bar (rows count from the bottom);
        // textured icons give it many colours.
        int h = img->height();
        EXPECT_GT(Colours(*img, 130, h - 520, 700, h - 80), 100u) << shot << " looks blank";
    }
}

}  // namespace
}  // namespace bw
