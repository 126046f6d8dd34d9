// Where the window opens: a first start fits the main display, a remembered place comes back
// while its display is still there, and nothing comes back larger than its display.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/app/WindowPlacement.h"

namespace bw {
namespace {

// Checks the choice of window size and place against a table of displays and remembered
// placements. Each row goes through ChooseWindowPlacement, and the result is compared field by
// field with the expected placement. At builds both the remembered and the expected values;
// leaving out x and y means that no place is set, which the rows use for a centred window.
WindowPlacement At(int w, int h, std::optional<int> x = {}, std::optional<int> y = {},
                   bool full = false) {
    WindowPlacement p;
    p.width = w;
    p.height = h;
    p.x = x;
    p.y = y;
    p.fullScreen = full;
    return p;
}

// The first entry of usable is the main display. The name becomes part of the test's name, so it
// must be unique and made of letters, digits or underscores.
struct PlacementCase {
    const char* name;
    std::vector<ScreenRect> usable;
    std::optional<WindowPlacement> remembered;
    WindowPlacement expected;
};

class ChoosePlacement : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(ChoosePlacement, Chooses) {
    const PlacementCase& c = GetParam();
    WindowPlacement got = ChooseWindowPlacement(c.usable, c.remembered);
    EXPECT_EQ(got.width, c.expected.width);
    EXPECT_EQ(got.height, c.expected.height);
    EXPECT_EQ(got.x, c.expected.x);
    EXPECT_EQ(got.y, c.expected.y);
    EXPECT_EQ(got.fullScreen, c.expected.fullScreen);
}

const ScreenRect kWide{0, 0, 1920, 1050};      // a desktop less its panel
const ScreenRect kSmall{0, 0, 800, 600};       // a netbook or a small virtual screen
// Starts at x = 1920, where kWide ends, so a window at x = 2000 lies on this display alone.
const ScreenRect kRight{1920, 0, 1280, 1024};  // a second display to the right

// A window hanging over the edge keeps its size and moves back just far enough: x becomes 1920 -
// 1000 = 920 and y 1050 - 700 = 350. One that is too large is first cut to 800 by 600, which
// leaves only 0, 0 as its place. When the display is gone, the size is kept and the place dropped.
// A size of 40 by 30 or 0 by 0 is ignored in favour of the first-start size, but a remembered
// full-screen flag survives even then.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChoosePlacement,
    ::testing::Values(
        PlacementCase{"FirstStartOnAWideDisplay", {kWide}, std::nullopt, At(1280, 720)},
        PlacementCase{"FirstStartOnASmallDisplay", {kSmall}, std::nullopt, At(800, 600)},
        PlacementCase{"FirstStartFitsTheMainDisplayNotTheLargest",
                      {kSmall, kWide},
                      std::nullopt,
                      At(800, 600)},
        PlacementCase{"NoDisplayKnown", {}, std::nullopt, At(1280, 720)},
        PlacementCase{
            "RememberedComesBack", {kWide}, At(1000, 700, 100, 80), At(1000, 700, 100, 80)},
        PlacementCase{"RememberedFullScreen",
                      {kWide},
                      At(1000, 700, 100, 80, true),
                      At(1000, 700, 100, 80, true)},
        PlacementCase{"OnTheSecondDisplay",
                      {kWide, kRight},
                      At(1000, 700, 2000, 100),
                      At(1000, 700, 2000, 100)},
        PlacementCase{
            "SecondDisplayGoneCentresOnTheMain", {kWide}, At(1000, 700, 2000, 100), At(1000, 700)},
        PlacementCase{"TooLargeForItsDisplayShrinksAndMovesBack",
                      {kSmall},
                      At(1280, 720, 300, 200),
                      At(800, 600, 0, 0)},
        PlacementCase{"HangingOffTheEdgeMovesBack",
                      {kWide},
                      At(1000, 700, 1500, 900),
                      At(1000, 700, 920, 350)},
        PlacementCase{"SizeWithoutPlaceIsCentred", {kWide}, At(1000, 700), At(1000, 700)},
        PlacementCase{"ATinyRememberedSizeIsNotTaken", {kWide}, At(40, 30, 10, 10), At(1280, 720)},
        PlacementCase{"OnlyFullScreenRemembered",
                      {kSmall},
                      At(0, 0, {}, {}, true),
                      At(800, 600, {}, {}, true)}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace bw
