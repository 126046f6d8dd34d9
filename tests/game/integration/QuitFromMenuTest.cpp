// Quit in the menu: an empty world ends the game at once; with parts in it the player is asked
// first, and Cancel keeps the game and the world.
#include <gtest/gtest.h>

#include <string>

#include "game/core/WorldController.h"
#include "game/shell/QuitButton.h"
#include "tests/support/GameHarness.h"

namespace bw {
namespace {

struct QuitCase {
    const char* name;
    bool withPart;
    const char* answer;  // console call after the press ("" for none)
    bool asked, quits;
};

class QuitFromMenu : public ::testing::TestWithParam<QuitCase> {};

TEST_P(QuitFromMenu, AsksOnlyWhenSomethingWouldBeLost) {
    const QuitCase& c = GetParam();
    test::GameHarness game;
    if (c.withPart) {
        ASSERT_TRUE(game.Run("add_part(0, 0, ground_height(0) + 5) frames(2)"));
    }
    Status s = game.Run(R"(press("Menu Button") frames(2) press("Quit Button"))");
    ASSERT_TRUE(s) << s.error;
    bool asked =
        game.Run("assert(alert() and alert().key == [[" + std::string(kQuitQuestion) + "]])").ok();
    EXPECT_EQ(asked, c.asked);
    if (asked) {
        ASSERT_TRUE(game.Run(std::string(c.answer) + " frames(2)"));
    }
    EXPECT_EQ(game.app.quitRequested(), c.quits);
    if (!c.quits) {
        // The game goes on where it was: the part is still there and the main controls are back.
        EXPECT_EQ(WorldController::instance->Parts().size(), 1u);
        Status back = game.Run("frames(2) assert(alert() == nil) press('Menu Button')");
        EXPECT_TRUE(back) << back.error;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QuitFromMenu,
    ::testing::Values(QuitCase{"EmptyWorld", false, "", false, true},
                      QuitCase{"Cancelled", true, "alert_cancel()", true, false},
                      QuitCase{"Confirmed", true, "alert_confirm()", true, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace bw
