// Quit in the menu and the window's own close button: an empty world ends the game at once; with
// parts in it the player is asked first, and Cancel keeps the game and the world.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "engine/app/Frontend.h"
#include "game/core/WorldController.h"
#include "game/shell/QuitButton.h"
#include "tests/support/GameHarness.h"

namespace bw {
namespace {

// A window whose close button the test presses: the next poll reports one close request.
struct ClosableFrontend : Frontend {
    bool closePressed = false;
    bool Poll() override { return !std::exchange(closePressed, false); }
};

enum class Via { Menu, CloseButton };

struct QuitCase {
    const char* name;
    Via via;
    bool withPart;
    const char* answer;  // console call after the press ("" for none)
    bool asked, quits;
};

class QuitFromMenu : public ::testing::TestWithParam<QuitCase> {};

TEST_P(QuitFromMenu, AsksOnlyWhenSomethingWouldBeLost) {
    const QuitCase& c = GetParam();
    test::GameHarness game;
    auto window = std::make_unique<ClosableFrontend>();
    ClosableFrontend* closable = window.get();
    game.app.frontend = std::move(window);
    // As the game's main wires its window.
    game.app.confirmClose = [] { return QuitNowOrAsk(); };
    if (c.withPart) {
        ASSERT_TRUE(game.Run("add_part(0, 0, ground_height(0) + 5) frames(2)"));
    }
    auto pressQuit = [&] {
        if (c.via == Via::CloseButton) {
            closable->closePressed = true;
            game.app.RunFrames(1);
        } else {
            Status s = game.Run(R"(press("Menu Button") frames(2) press("Quit Button"))");
            ASSERT_TRUE(s) << s.error;
        }
    };
    pressQuit();
    auto askedNow = [&] {
        return game.Run("assert(alert() and alert().key == [[" + std::string(kQuitQuestion) + "]])")
            .ok();
    };
    bool asked = askedNow();
    EXPECT_EQ(asked, c.asked);
    if (asked && c.via == Via::CloseButton) {
        // Closing again while the question shows neither ends the game nor asks twice.
        pressQuit();
        EXPECT_FALSE(game.app.quitRequested());
        EXPECT_TRUE(askedNow());
    }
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
    ::testing::Values(
        QuitCase{"EmptyWorld", Via::Menu, false, "", false, true},
        QuitCase{"Cancelled", Via::Menu, true, "alert_cancel()", true, false},
        QuitCase{"Confirmed", Via::Menu, true, "alert_confirm()", true, true},
        QuitCase{"WindowClosedEmpty", Via::CloseButton, false, "", false, true},
        QuitCase{"WindowClosedCancelled", Via::CloseButton, true, "alert_cancel()", true, false},
        QuitCase{"WindowClosedConfirmed", Via::CloseButton, true, "alert_confirm()", true, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The question belongs to the game that asks it: once that game is gone, a close request ends
// at once instead of asking through what it left behind.
TEST(QuitKeeper, GoesWithItsGame) {
    {
        test::GameHarness game;
        ASSERT_TRUE(game.Run("add_part(0, 0, ground_height(0) + 5) frames(2)"));
        ASSERT_TRUE(QuitButton::instance);
        EXPECT_FALSE(QuitNowOrAsk());
    }
    EXPECT_EQ(QuitButton::instance, nullptr);
    EXPECT_TRUE(QuitNowOrAsk());
}

}  // namespace
}  // namespace bw
