// The save and load panels in a real window: the game runs tests/gui/save_load_panels.lua and
// leaves pictures of both panels.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "engine/render/Png.h"
#include "tests/gui/WindowScript.h"
#include "tests/support/TempDir.h"

namespace bw {
namespace {

const std::string kPanelsScript = std::string(BW_SOURCE_DIR) + "/tests/gui/save_load_panels.lua";

size_t DistinctColours(const Image& img, int x0, int y0, int x1, int y1) {
    std::set<uint32_t> c;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            Color p = img.GetPixel(x, y);
            c.insert(uint32_t(p.r * 255) << 16 | uint32_t(p.g * 255) << 8 | uint32_t(p.b * 255));
        }
    return c.size();
}

TEST(SaveLoadPanelsWindow, SavesWithPicturesAndListsThemWithThumbnails) {
    test::TempDir dir;
    const std::string cmd = test::WindowScriptCommand(dir, kPanelsScript);
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    for (const char* shot : {"save_panel.png", "load_panel.png"}) {
        auto img = Png::Load(dir / shot);
        ASSERT_TRUE(img) << shot;
        // Both panels hang at the right edge, centred in height (rows count from the bottom).
        int w = img->width(), h = img->height();
        EXPECT_GT(DistinctColours(*img, w - 460, h / 2 - 60, w - 10, h / 2 + 60), 20u)
            << shot << " looks blank";
    }
    // The load panel shows the pictures of the world: more colours than text on a plain panel.
    auto load = Png::Load(dir / "load_panel.png");
    ASSERT_TRUE(load);
    int w = load->width(), h = load->height();
    EXPECT_GT(DistinctColours(*load, w - 460, static_cast<int>(h * 0.1), w - 10,
                              static_cast<int>(h * 0.9)),
              100u);
}

}  // namespace
}  // namespace bw
