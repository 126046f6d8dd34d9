// The shell in a real window: the alert asks and answers, and switching to Russian relabels
// what is on screen. The game binary runs tests/gui/shell_alert_language.lua and leaves a picture
// of each step.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "engine/render/Png.h"
#include "tests/gui/WindowScript.h"
#include "tests/support/TempDir.h"

namespace bw {
namespace {

// The script sits beside this file.
const std::string kScript = std::string(BW_SOURCE_DIR) + "/tests/gui/shell_alert_language.lua";

struct Region {
    int x0, y0, x1, y1;
};

// Distinct colours and light (text) pixels inside a region of a picture.
struct Look {
    size_t colours = 0;
    int light = 0;
};

Look LookAt(const Image& img, Region r) {
    std::set<uint32_t> colours;
    Look l;
    for (int y = r.y0; y < r.y1; ++y)
        for (int x = r.x0; x < r.x1; ++x) {
            Color c = img.GetPixel(x, y);
            colours.insert(uint32_t(c.r * 255) << 16 | uint32_t(c.g * 255) << 8 |
                           uint32_t(c.b * 255));
            if (c.r > 0.8f && c.g > 0.8f && c.b > 0.8f) ++l.light;
        }
    l.colours = colours.size();
    return l;
}

int Differing(const Image& a, const Image& b, Region r) {
    int n = 0;
    for (int y = r.y0; y < r.y1; ++y)
        for (int x = r.x0; x < r.x1; ++x) {
            Color p = a.GetPixel(x, y), q = b.GetPixel(x, y);
            if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 0.1f) ++n;
        }
    return n;
}

TEST(ShellScreens, AlertAnswersAndRussianRelabelsTheScreen) {
    test::TempDir dir;
    const std::string cmd = test::WindowScriptCommand(dir, kScript);
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;

    auto en = Png::Load(dir / "alert_en.png");
    auto ru = Png::Load(dir / "alert_ru.png");
    auto menu = Png::Load(dir / "menu_ru.png");
    ASSERT_TRUE(en && ru && menu);
    ASSERT_EQ(en->width(), ru->width());
    ASSERT_EQ(en->height(), ru->height());
    int w = en->width(), h = en->height();
    // The alert sits in the middle of the screen.
    Region middle{w / 2 - 200, h / 2 - 60, w / 2 + 200, h / 2 + 60};
    for (const Image* img : {&*en, &*ru}) {
        Look l = LookAt(*img, middle);
        EXPECT_GT(l.colours, 10u) << "the alert looks blank";
        EXPECT_GT(l.light, 150) << "no text in the alert";
    }
    EXPECT_GT(Differing(*en, *ru, middle), 200) << "the Russian alert reads like the English one";
    // The menu panel slides in at the right, titled and labelled in Russian.
    Look side = LookAt(*menu, {w - 320, h / 2 - 120, w, h / 2 + 120});
    EXPECT_GT(side.colours, 10u) << "no menu panel";
    EXPECT_GT(side.light, 100) << "no text on the menu panel";
}

}  // namespace
}  // namespace bw
