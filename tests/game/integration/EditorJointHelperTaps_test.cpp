// While the joint panel is joining, a tap belongs to it alone: the parts under it are joined,
// and the editor neither grabs them nor opens their settings.
#include <gtest/gtest.h>

#include "engine/app/App.h"
#include "engine/input/Input.h"
#include "game/GameScene.h"
#include "game/core/WorldController.h"
#include "game/editor/ClickController.h"
#include "game/editor/PartSettings.h"
#include "game/editor/tools/DrawJointTool.h"
#include "game/joints/JointHelper.h"
#include "tests/support/GameHarness.h"

namespace bw {
namespace {

TEST(EditorJointHelperTaps, TapWhileJoiningJoinsAndOpensNoSettings) {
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
        add_part(1, 0.5, sky)
        frames(2)
    )");
    auto* helper = JointHelper::instance;
    ASSERT_TRUE(helper);
    helper->ShowHelper();
    helper->SetNewJointType(0);  // screw
    game.Frames(2);
    run("tap(0.25, sky)");
    EXPECT_EQ(WorldController::instance->jointsDataList.size(), 1u);
    // The panel's line reaches the editor's feedback row as the game wires it.
    ASSERT_TRUE(ClickController::instance);
    EXPECT_EQ(ClickController::instance->lastFeedback, "Screwed 2 Objects!");
    bool settingsOpen = PartSettings::instance && PartSettings::instance->focusPart.get();
    EXPECT_FALSE(settingsOpen) << "the joining tap also opened a part's settings";
    Input::Reset();
}

TEST(EditorJointHelperTaps, AJointToolTapOnOnePartSaysWhatIsMissing) {
    test::GameHarness game;
    Status s = game.Run(R"(
        sky = ground_height(0) + 40
        camera{x = 0, y = sky, zoom = 8}
        frames(2)
        add_part(1, 0, sky)
        frames(2)
        tool("joint", "wheel")
        frames(1)
        tap(0, sky)
        tap(5, sky)
    )");
    ASSERT_TRUE(s) << s.error;
    EXPECT_TRUE(WorldController::instance->jointsDataList.empty());
    ASSERT_TRUE(ClickController::instance);
    EXPECT_EQ(ClickController::instance->lastFeedback, DrawJointTool::kNeedsTwoParts);
    EXPECT_EQ(ClickController::instance->feedbackCount, 2) << "one line per tap";
    Input::Reset();
}

}  // namespace
}  // namespace bw
