// The first tap on a part of a project just loaded selects it, from the very frame the project's
// parts appear, wherever the view stood before the load and whichever way the project came in;
// the panel of a part selected before the load does not stay open over the new world.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/GameHarness.h"
#include "tests/support/Scenarios.h"

namespace bw {
namespace {

struct LoadCase {
    const char* name;
    const char* before;  // where the view stands before the load
    const char* load;    // console code that loads the project "Tap Test"
};

// A game of its own holding the project "Tap Test": one crate at (0, sky), saved with the view
// given (camera code).
struct TapTestGame {
    test::GameHarness game{{.ownDataFolder = true}};
    void Run(const std::string& code) {
        Status s = game.Run(code);
        ASSERT_TRUE(s) << s.error;
    }
    void SaveCrate(const std::string& view) {
        Run("sky = ground_height(0) + 60 " + view +
            " frames(2) crate = add_part(14, 0, sky) frames(2)");
        ASSERT_EQ(test::SaveProject(game, "Tap Test"), "");
    }
};

class LoadThenTap : public ::testing::TestWithParam<LoadCase> {};

TEST_P(LoadThenTap, TheFirstTapSelectsThePart) {
    const LoadCase& c = GetParam();
    TapTestGame t;
    // The project's view is saved off the crate: a view still at the old zoom would place the
    // crate elsewhere on the screen.
    t.SaveCrate("camera{x = 3, y = sky + 2, zoom = 5}");
    if (HasFatalFailure()) return;
    t.Run(std::string("clear() frames(2) ") + c.before + " frames(3)");
    t.Run(c.load);
    // Tapped in the frame the parts come back (then the next ones), as a player who clicks the
    // moment the machine shows.
    t.Run(R"(
        for _ = 1, 60 do
            if #parts() > 0 then break end
            frames(1)
        end
        assert(#parts() == 1, "the project did not come back")
        local p = parts()[1]
        tap(p.bodies[1].x, p.bodies[1].y)
        assert(selected() == p.pid, "the first tap selected " .. tostring(selected()))
    )");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LoadThenTap,
    ::testing::Values(LoadCase{"SameView", "camera{x = 3, y = sky + 2, zoom = 5}",
                               R"(assert(load_project("Tap Test")))"},
                      LoadCase{"ViewElsewhere",
                               "camera{x = 400, y = ground_height(400) + 30, zoom = 14}",
                               R"(assert(load_project("Tap Test")))"},
                      LoadCase{"FromTheLoadPanel",
                               "camera{x = -300, y = ground_height(-300) + 10, zoom = 2}",
                               R"(press("Menu Button") frames(2) press("Load Button") frames(3)
                    assert(load_project("Tap Test")))"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LoadThenTapPanel, ThePanelOfAPartFromBeforeTheLoadCloses) {
    TapTestGame t;
    t.SaveCrate("camera{x = 0, y = sky, zoom = 5}");
    if (::testing::Test::HasFatalFailure()) return;
    // The crate's panel is open when the menu hides it for the load; the load brings the menu's
    // company back, but the crate it showed has gone with the old world.
    t.Run(R"(
        tap(0, sky)
        assert(selected() == crate, "the crate was not selected")
        press("Menu Button") frames(2) press("Load Button") frames(3)
        assert(load_project("Tap Test")) frames(30)
        assert(#parts() == 1, "the project did not come back")
        for _, w in ipairs(windows()) do
            assert(w ~= "Part Settings Panel", "the panel of a part that is gone stayed open")
        end
        assert(selected() == nil, "a part is still selected")
    )");
}

}  // namespace
}  // namespace bw
