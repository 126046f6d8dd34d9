/*
 * Checks how the canvas controller decides which windows are visible. It weighs each menu window's
 * own play state against the world's, then applies the temporary hides for dialogs and pictures
 * and the switch between editing and custom controls. Tests wire only the lists and panels they
 * need, call the controller and read the windows back. Most calls act at once; the stored quality
 * and the removal of a second controller take effect in the first frame.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ShellFixture.h"
#include "engine/scene/Object.h"
#include "game/shell/CanvasController.h"

namespace bw::test {
namespace {

class CanvasControllerTest : public ShellTest {
protected:
    // Adds a bare controller with nothing wired. Start-up work waits for a frame, so a test can
    // still set callbacks and lists after this returns.
    CanvasController* Canvas() {
        Object* o = scene->CreateObject("Canvas");
        return o->AddComponent<CanvasController>();
    }
};

TEST_F(CanvasControllerTest, SetPlayStateShowsAndHidesByEachWindowsPlayState) {
    struct Case {
        PlayState showOn;
        bool shownBefore;
        PlayState state;
        bool shownAfter;
    };
    const Case cases[] = {
        {PlayState::Pause, true, PlayState::Play, false},   // other state: hidden
        {PlayState::Pause, false, PlayState::Pause, true},  // own state: shown
        {PlayState::Pause, true, PlayState::Pause, true},   // stays shown
        {PlayState::Pause, false, PlayState::Play, false},
        {PlayState::Play, true, PlayState::Pause, false},
        {PlayState::Play, false, PlayState::Play, true},
        {PlayState::Any, true, PlayState::Play, true},  // left alone
        {PlayState::Any, false, PlayState::Pause, false},
    };
    CanvasController* canvas = Canvas();
    // One controller serves every row, so its play state carries over from the row before. The
    // window is new each time and replaces the previous one in menuItems, so older windows play no
    // part.
    for (const Case& c : cases) {
        SlidingWindow* w = Window("Row", c.showOn, c.shownBefore);
        canvas->menuItems = {w};
        canvas->SetPlayState(c.state);
        EXPECT_EQ(w->shown(), c.shownAfter) << "showOn " << int(c.showOn) << " before "
                                            << c.shownBefore << " state " << int(c.state);
        EXPECT_EQ(canvas->worldPlayState, c.state);
    }
}

TEST_F(CanvasControllerTest, SetPlayStateLeavesAShownWindowAsItIs) {
    // Showing it again would cut short the slide it is in the middle of.
    CanvasController* canvas = Canvas();
    SlidingWindow* w = Window("Tools", PlayState::Pause, true, true);
    canvas->menuItems = {w};
    // Starts a slide and runs no frame, so it is still under way when SetPlayState asks for the
    // state this window already belongs to.
    w->SlideOut([] {});
    canvas->SetPlayState(PlayState::Pause);
    EXPECT_TRUE(w->animating());
}

TEST_F(CanvasControllerTest, DisabledWindowIgnoresPlayStateAndShowItems) {
    CanvasController* canvas = Canvas();
    SlidingWindow* hidden = Window("Hidden", PlayState::Pause, false);
    SlidingWindow* shown = Window("Shown", PlayState::Pause, true);
    // Two windows are needed to test both directions: the closed one must not be opened by a
    // matching state or ShowItems, and the open one must not be closed by another state or
    // HideItems.
    hidden->Enabled = shown->Enabled = false;
    canvas->menuItems = {hidden, shown};
    canvas->SetPlayState(PlayState::Pause);
    canvas->ShowItems();
    EXPECT_FALSE(hidden->shown());
    canvas->SetPlayState(PlayState::Play);
    canvas->HideItems();
    EXPECT_TRUE(shown->shown());
}

TEST_F(CanvasControllerTest, ShowItemsShowsTheWorldsStateAndHiddenAnyWindows) {
    CanvasController* canvas = Canvas();
    SlidingWindow* pause = Window("Pause", PlayState::Pause, false);
    SlidingWindow* play = Window("Play", PlayState::Play, false);
    SlidingWindow* any = Window("Any", PlayState::Any, false);
    Object* custom = scene->CreateObject("Custom");
    canvas->customControlsView = custom;
    canvas->menuItems = {pause, play, any};
    // Sets the state that ShowItems goes by later. It opens Play, leaves Any closed, and HideItems
    // then closes Play, so all three windows start the real check closed.
    canvas->SetPlayState(PlayState::Play);
    canvas->HideItems();
    EXPECT_FALSE(play->shown());
    canvas->ShowItems();
    EXPECT_FALSE(pause->shown());
    EXPECT_TRUE(play->shown());
    // An Any window is opened by ShowItems although it was not open before HideItems; SetPlayState
    // would have left it alone.
    EXPECT_TRUE(any->shown());
    // Nothing here turned custom controls on, so showing the items must not bring their view up
    // too.
    EXPECT_FALSE(custom->activeSelf());
}

TEST_F(CanvasControllerTest, PictureHidesMenuAndListedObjectsAndBringsBackOnlyThose) {
    CanvasController* canvas = Canvas();
    SlidingWindow* tools = Window("Tools", PlayState::Pause, true);
    Object* bar = scene->CreateObject("Bar");
    Object* closed = scene->CreateObject("Closed dialog");
    closed->SetActive(false);
    canvas->menuItems = {tools};
    // One listed object is active and one is already inactive. ForceHide has to remember which it
    // switched off, or UnForceHide would open the closed dialog.
    canvas->screenCaptureHideList = {bar, closed};
    canvas->ForceHide();
    EXPECT_FALSE(tools->shown());
    EXPECT_FALSE(bar->activeSelf());
    canvas->UnForceHide();
    EXPECT_TRUE(tools->shown());
    EXPECT_TRUE(bar->activeSelf());
    EXPECT_FALSE(closed->activeSelf());
}

TEST_F(CanvasControllerTest, CustomControlsReplaceTheEditingWindows) {
    CanvasController* canvas = Canvas();
    SlidingWindow* four[] = {Window("Build"), Window("Settings"), Window("Grab"), Window("Clear")};
    SlidingWindow* sim = Window("Simulation");
    // The four editing panels are wired by role and not through menuItems, so what hides them here
    // is the control mode and not the play state.
    canvas->buildToolsPanel = four[0];
    canvas->settingsPanel = four[1];
    canvas->grabPanel = four[2];
    canvas->clearPanel = four[3];
    canvas->simulationControls = sim;
    Object* custom = scene->CreateObject("Custom");
    custom->SetActive(false);
    canvas->customControlsView = custom;

    canvas->SetCustomControls(true);
    EXPECT_EQ(canvas->controlMode, ControlMode::CustomControls);
    for (auto* w : four) EXPECT_FALSE(w->shown()) << w->object()->name;
    // The simulation controls are wired as well but stay up, as they are needed in both modes.
    EXPECT_TRUE(sim->shown());
    EXPECT_TRUE(custom->activeSelf());

    canvas->SetCustomControls(false);
    EXPECT_EQ(canvas->controlMode, ControlMode::Sandbox);
    for (auto* w : four) EXPECT_TRUE(w->shown()) << w->object()->name;
    EXPECT_FALSE(custom->activeSelf());
}

TEST_F(CanvasControllerTest, PausingLeavesTheControlsView) {
    CanvasController* canvas = Canvas();
    SlidingWindow* tools = Window("Build", PlayState::Pause);
    canvas->buildToolsPanel = tools;
    // Build is both an editing panel and a menu item, so after the pause the mode and the play
    // state must agree on showing it.
    canvas->menuItems = {tools};
    Object* custom = scene->CreateObject("Custom");
    canvas->customControlsView = custom;
    // Play has to come first: the switch from Play back to Pause is what ends the custom controls.
    canvas->SetPlayState(PlayState::Play);
    canvas->SetCustomControls(true);
    ASSERT_TRUE(custom->activeSelf());
    canvas->SetPlayState(PlayState::Pause);
    EXPECT_EQ(canvas->controlMode, ControlMode::Sandbox);
    EXPECT_FALSE(custom->activeSelf());
    EXPECT_TRUE(tools->shown());
}

TEST_F(CanvasControllerTest, StoredQualityIsAppliedAtStartAndZeroBecomesOne) {
    struct Case {
        bool stored;
        int value;
        int applied;
    };
    for (const Case& c : {Case{false, 0, 1}, Case{true, 0, 1}, Case{true, 3, 3}}) {
        // A new scene drops the controller of the previous case; left alive, it would make the
        // next one a second controller that removes itself. The settings are cleared because each
        // case writes its applied level back.
        scene = std::make_unique<Scene>();
        Settings::DeleteAll();
        if (c.stored) Settings::SetInt("Quality Setting", c.value);
        CanvasController* canvas = Canvas();
        std::vector<int> calls;
        // Must be set before the first frame, which is when the level is applied. Comparing the
        // whole list also proves that it is applied exactly once.
        canvas->applyQuality = [&](int level) { calls.push_back(level); };
        Frames(1);
        EXPECT_EQ(calls, std::vector<int>{c.applied}) << "stored " << c.value;
        EXPECT_EQ(canvas->qualityLevel, c.applied);
        // The applied level is stored even when nothing was stored before, so a missing value or a
        // 0 turns into a stored 1.
        EXPECT_EQ(Settings::GetInt("Quality Setting"), c.applied);
    }
}

TEST_F(CanvasControllerTest, ASecondControllerRemovesItself) {
    CanvasController* first = Canvas();
    // The pointer is not kept, since this controller is gone after the next frame.
    Canvas();
    Frames(1);
    EXPECT_EQ(CanvasController::instance, first);
    // Both objects carry the same name, so the lookup must end at the first one.
    EXPECT_EQ(scene->Find("Canvas"), first->object());
    EXPECT_EQ(scene->FindAll<CanvasController>().size(), 1u);
}

}  // namespace
}  // namespace bw::test
