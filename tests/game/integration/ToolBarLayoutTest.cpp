// The tool bar and the simulation controls hold still for the player: every tool has a key that
// its tooltip names, undo and redo appearing or a tool's sub-choices opening move no other
// button, and play, pause and rewind share their places.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/app/HeadlessFrontend.h"
#include "engine/input/Input.h"
#include "engine/ui/ControlRects.h"
#include "game/core/WorldController.h"
#include "game/editor/ToolUI.h"
#include "game/editor/tools/ToolTable.h"
#include "game/shell/AlertConfirm.h"
#include "game/shell/RadioButton.h"
#include "tests/support/GameHarness.h"

namespace bw {
namespace {

class ToolBarLayout : public ::testing::Test {
protected:
    // The interface laid out as with --headless, so that controls take their places.
    ToolBarLayout() { game.app.frontend = std::make_unique<HeadlessFrontend>(); }
    ~ToolBarLayout() override { Input::Reset(); }
    void Run(const std::string& code) {
        Status s = game.Run(code);
        ASSERT_TRUE(s) << s.error;
    }
    void Key(const std::string& k) {
        Input::InjectKey(k, true);
        game.Frames(1);
        Input::InjectKey(k, false);
        game.Frames(2);
    }
    Vector2 Where(const std::string& name) {
        auto r = ControlRects::shared().Find(name);
        EXPECT_TRUE(r) << name << " is not on screen";
        return r ? r->position() : Vector2{-1, -1};
    }
    test::GameHarness game;
};

TEST_F(ToolBarLayout, EveryShownToolHasAKeyItsTooltipNamesAndTheKeyPicksIt) {
    ToolUI* ui = ToolUI::instance;
    ASSERT_TRUE(ui);
    int keyed = 0;
    // From the last tool back, so that every key changes the tool.
    for (int i = ToolButtonCount() - 1; i >= 0; --i) {
        const ToolRow& row = *ToolButtonRow(i);
        if (!row.shown) continue;
        ASSERT_TRUE(row.key) << row.name << " has no key";
        std::string tip = row.tooltip ? row.tooltip : "";
        std::string named = std::string("(") + row.key + ")";
        EXPECT_EQ(tip.substr(tip.size() - std::min(tip.size(), named.size())), named)
            << row.name << "'s tooltip does not name its key: " << tip;
        Key(row.key);
        EXPECT_EQ(ui->toolMode, row.mode) << row.name;
        EXPECT_EQ(ui->images[static_cast<size_t>(i)]->buttonImage, ui->colorSelected)
            << row.name << "'s button is not marked";
        ++keyed;
    }
    EXPECT_GE(keyed, 6);

    // While an alert covers the bar, the keys leave the tool alone.
    Key("1");
    ASSERT_EQ(ui->toolMode, ToolMode::MoveCamera);
    AlertConfirm::instance->Setup(AlertType::Choose, "Clear all items?", nullptr);
    game.Frames(2);
    Key("2");
    EXPECT_EQ(ui->toolMode, ToolMode::MoveCamera) << "a key reached the bar under an alert";
    AlertConfirm::instance->Cancel();
    game.Frames(2);
    Key("2");
    EXPECT_EQ(ui->toolMode, ToolMode::Erase);
}

TEST_F(ToolBarLayout, ButtonsKeepTheirPlacesWhenOthersComeAndGo) {
    game.Frames(3);
    const char* tools[] = {"Parts Button", "Move Tool",  "Erase Tool", "Draw Tool",
                           "Rope Tool",    "Paint Tool", "Joint Tool"};
    std::map<std::string, Vector2> before;
    for (const char* t : tools) before[t] = Where(t);
    Vector2 play = Where("Play Button"), rewind = Where("Rewind Button");

    // A tool's sub-choices open beside the bar: no tool button moves.
    for (const char* opener :
         {"Joint Tool", "Rope Tool", "Draw Tool", "Collide Mode Button", "Grab Mode Button"}) {
        Run(std::string("press('") + opener + "') frames(3)");
        for (const char* t : tools)
            EXPECT_EQ(Where(t), before[t]) << t << " moved when " << opener << " opened";
    }
    Run("press('Move Tool') frames(2)");

    // The mode buttons show the world's modes, however they were set.
    Run("press('Collide Mode Button') frames(2) press('Collide Overlap') frames(2)");
    EXPECT_EQ(WorldController::instance->collideMode, CollideMode::Overlap);
    Run("assert(caption('Collide Mode Button') == 'Overlap', caption('Collide Mode Button'))");
    WorldController::instance->SetGrabMode(2);
    game.Frames(2);
    Run("assert(caption('Grab Mode Button') == 'Only Rotation', caption('Grab Mode Button'))");
    for (const char* t : tools) EXPECT_EQ(Where(t), before[t]) << t << " moved with the modes";

    // An edit brings undo; undo brings redo: play and rewind stay put.
    Run("add_part(0, camera().x, camera().y) frames(3)");
    EXPECT_EQ(Where("Undo Button").x > 0, true);
    EXPECT_EQ(Where("Play Button"), play) << "play moved when undo appeared";
    EXPECT_EQ(Where("Rewind Button"), rewind);
    Run("press('Undo Button') frames(30)");
    Where("Redo Button");
    EXPECT_EQ(Where("Play Button"), play) << "play moved when redo appeared";
    EXPECT_EQ(Where("Rewind Button"), rewind);

    // Pause takes play's place in play.
    Run("press('Play Button') frames(3)");
    EXPECT_EQ(Where("Pause Button"), play);
    EXPECT_EQ(Where("Rewind Button"), rewind);
}

}  // namespace
}  // namespace bw
