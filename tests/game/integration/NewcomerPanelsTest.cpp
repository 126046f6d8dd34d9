// What a newcomer sees of the part settings panel: alerts hide it through the canvas and bring
// it back.
#include <gtest/gtest.h>

#include <string>

#include "engine/input/Input.h"
#include "game/editor/PartSettings.h"
#include "game/shell/AlertConfirm.h"
#include "game/shell/CanvasController.h"
#include "game/shell/SlidingWindow.h"
#include "tests/support/GameHarness.h"

namespace bw {
namespace {

TEST(NewcomerPanels, AnAlertHidesThePartSettingsPanelAndCancellingBringsItBack) {
    test::GameHarness game;
    auto run = [&](const std::string& code) {
        Status s = game.Run(code);
        ASSERT_TRUE(s) << s.error;
    };
    run(R"(
        sky = ground_height(0) + 40
        camera{x = 0, y = sky, zoom = 8}
        frames(2)
        add_part(1, 0, sky)
        frames(30)
        tap(0, sky)
        frames(10)
    )");
    auto* ps = PartSettings::instance;
    ASSERT_TRUE(ps);
    ASSERT_TRUE(ps->focusPart) << "the tap opened no panel";
    ASSERT_TRUE(ps->slidingWindow->shown()) << "the panel is not on screen";
    ASSERT_TRUE(CanvasController::instance);
    EXPECT_EQ(CanvasController::instance->settingsPanel.get(), ps->slidingWindow.get());
    ASSERT_TRUE(ps->slidingWindow->shown());

    AlertConfirm::instance->Setup(AlertType::Choose, "Clear all items?", [] {});
    game.Frames(10);
    EXPECT_FALSE(ps->slidingWindow->shown()) << "the alert left the part panel on screen";
    AlertConfirm::instance->Cancel();
    game.Frames(10);
    EXPECT_TRUE(ps->slidingWindow->shown());

    // A panel closed by the player stays closed when an alert comes and goes.
    PartSettings::Open(nullptr);
    AlertConfirm::instance->Setup(AlertType::Acknowledge, "File Saved!", nullptr);
    game.Frames(5);
    AlertConfirm::instance->Acknowledge();
    game.Frames(10);
    EXPECT_FALSE(ps->slidingWindow->shown());
    Input::Reset();
}

}  // namespace
}  // namespace bw
