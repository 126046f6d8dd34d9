// The part settings list and the joint panel in a real window, in English and Russian: the
// game runs tests/gui/settings_panels.lua and leaves a picture of each panel in each language,
// and one of a switch's row after its toggle was swapped for a push button.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/render/Png.h"
#include "tests/gui/WindowScript.h"
#include "tests/support/TempDir.h"

namespace bw {
namespace {

const std::string kScript = std::string(BW_SOURCE_DIR) + "/tests/gui/settings_panels.lua";

/// Pixels in the given column band that differ between the two pictures: where the language
/// changed what the panel says.
int Differing(const Image& a, const Image& b, float from, float to) {
    int n = 0;
    for (int y = 0; y < a.height() && y < b.height(); ++y)
        for (int x = static_cast<int>(a.width() * from); x < a.width() * to && x < b.width(); ++x) {
            Color p = a.GetPixel(x, y), q = b.GetPixel(x, y);
            if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 0.3f) ++n;
        }
    return n;
}

TEST(SettingsPanelsWindow, BothPanelsWorkWithThePointerInEnglishAndRussian) {
    test::TempDir dir;
    const std::string cmd = test::WindowScriptCommand(dir, kScript);
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    EXPECT_TRUE(Png::Load(dir / "switch_row_en.png")) << "no picture of the switch's row";
    for (const char* panel : {"settings_list", "joint_panel"}) {
        SCOPED_TRACE(panel);
        auto en = Png::Load(dir / (std::string(panel) + "_en.png"));
        auto ru = Png::Load(dir / (std::string(panel) + "_ru.png"));
        ASSERT_TRUE(en && ru);
        // The list hangs on the right, the joint panel at the bottom middle.
        bool list = std::string(panel) == "settings_list";
        EXPECT_GT(Differing(*en, *ru, list ? 0.5f : 0.3f, list ? 1.f : 0.7f), 200)
            << "the panel reads the same in both languages";
    }
}

}  // namespace
}  // namespace bw
