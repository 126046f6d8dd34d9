/*
 * Exercises the small controls of the shell: a radio group that folds away, a toggle, a button
 * that runs one action, and the message bar at the top. Controls report through callbacks and keep
 * what they would draw in plain fields such as buttonImage and shownSprite. The tests therefore
 * need no rendering: they collect the events in lists and compare the fields. Lists are compared
 * whole, so a repeated or missing event fails as surely as a wrong value.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ShellFixture.h"
#include "engine/scene/Object.h"
#include "game/shell/ActionButton.h"
#include "game/shell/CanvasController.h"
#include "game/shell/MessagePanel.h"
#include "game/shell/RadioButton.h"
#include "game/shell/RadioButtons.h"
#include "game/shell/TextLabel.h"
#include "game/shell/ToggleButton.h"
#include "game/shell/UIButton.h"

namespace bw::test {
namespace {

// A folding group of three choices with its options window and folded button.
class RadioButtonsTest : public ShellTest {
protected:
    RadioButtonsTest() {
        Object* root = scene->CreateObject("Group");
        group = root->AddComponent<RadioButtons>();
        // Off by default here, or the first frame would add a change event that the tests did not
        // ask for.
        group->setOnStart = false;
        group->optionsWindow = Window("Options");
        group->showOptionsButton = scene->CreateObject("Folded", root);
        group->showOptionsImage =
            scene->CreateObject("Folded Image", group->showOptionsButton.get());
        group->onChange = [this](float v) { changes.push_back(v); };
        for (int i = 0; i < 3; ++i) {
            Object* o =
                scene->CreateObject("Choice " + std::to_string(i), group->optionsWindow->object());
            auto* b = o->AddComponent<RadioButton>();
            b->index = float(i);
            b->sprite = "sprite" + std::to_string(i);
            // Ties the button to its group; a click on it ends in the group's selection.
            b->Setup(group);
            b->onClickEvent = [this](float v) { clicks.push_back(v); };
            group->buttons.emplace_back(b);
        }
    }
    RadioButtons* group;
    // The group's events and the buttons' own events are kept apart, so a test can tell which of
    // them fired.
    std::vector<float> changes, clicks;
};

TEST_F(RadioButtonsTest, SelectColoursRaisesTheIndexAndFolds) {
    // Unfolds first, which hides the folded button; its return after Select then proves that the
    // selection folded the group.
    group->ShowOptions();
    EXPECT_FALSE(group->showOptionsButton->activeSelf());
    group->Select(2);
    EXPECT_EQ(group->selected, 2);
    EXPECT_EQ(changes, std::vector<float>{2.f});
    EXPECT_EQ(group->buttons[2]->buttonImage, group->colorSelected);
    EXPECT_EQ(group->buttons[0]->buttonImage, group->colorNotSelected);
    EXPECT_EQ(group->buttons[1]->buttonImage, group->colorNotSelected);
    EXPECT_EQ(group->shownSprite, "sprite2");
    EXPECT_FALSE(group->optionsWindow->shown());
    EXPECT_TRUE(group->showOptionsButton->activeSelf());

    // Without folding the options stay open and the folded picture is left alone.
    group->collapse = false;
    // With collapse off, Select(0) still raises its event, but shownSprite keeps "sprite2" from
    // the earlier choice.
    group->ShowOptions();
    group->Select(0);
    EXPECT_TRUE(group->optionsWindow->shown());
    EXPECT_EQ(group->shownSprite, "sprite2");
    EXPECT_EQ(changes, (std::vector<float>{2.f, 0.f}));
}

TEST_F(RadioButtonsTest, ClickRaisesItsOwnEventThenSelects) {
    // One click must reach both lists with index 1: the button's own event and, through the
    // selection, the group's.
    group->buttons[1]->ClickButton();
    EXPECT_EQ(clicks, std::vector<float>{1.f});
    EXPECT_EQ(changes, std::vector<float>{1.f});
    EXPECT_EQ(group->selected, 1);
}

TEST_F(RadioButtonsTest, OutOfRangeSelectionColoursNoneAndDoesNotCrash) {
    // There are three buttons, so 7 matches none. The event is still raised with 7, and a listener
    // has to cope with an index past the list.
    group->Select(7);
    for (auto& b : group->buttons) EXPECT_EQ(b->buttonImage, group->colorNotSelected);
    EXPECT_EQ(changes, std::vector<float>{7.f});
}

TEST_F(RadioButtonsTest, StartSelectsTheStoredChoiceWhenAsked) {
    // Must be set before the first frame, which is when the group selects its stored choice and
    // raises the event for it.
    group->setOnStart = true;
    group->selected = 1;
    Frames(1);
    EXPECT_EQ(changes, std::vector<float>{1.f});
}

TEST_F(RadioButtonsTest, ForcedOptionsReplaceTheButtonsAndSizeTheArea) {
    // The template is one of the group's own buttons. It leaves the list when the options are
    // forced, but its object stays in the scene as the source of later copies.
    RadioButton* prefab = group->buttons[0].get();
    prefab->size = {50, 30};
    group->childButtonPrefab = prefab;
    group->ForceOptions({"Low", "High"});
    ASSERT_EQ(group->buttons.size(), 2u);
    EXPECT_EQ(group->buttons[1]->buttonText, "High");
    EXPECT_EQ(group->buttons[1]->index, 1.f);
    EXPECT_EQ(group->buttons[1]->object()->parent(), prefab->object()->parent());
    // Sizes the area from the buttons: two of them, each 50 wide, give 100.
    group->Init();
    EXPECT_EQ(group->optionsRect.x, 100.f);

    // A copy must be tied to the group as well, or this click would select nothing.
    group->buttons[1]->ClickButton();
    EXPECT_EQ(group->selected, 1);

    // Forcing again replaces the earlier copies instead of piling them up.
    group->ForceOptions({"A", "B", "C"});
    // Lets a frame pass before looking for the old copies. "Low" must be gone, while "Choice 0",
    // the template, must survive the second round.
    Frames(1);
    EXPECT_EQ(group->buttons.size(), 3u);
    EXPECT_EQ(scene->Find("Low"), nullptr);
    EXPECT_NE(scene->Find("Choice 0"), nullptr);
}

using ToggleButtonTest = ShellTest;

TEST_F(ToggleButtonTest, ToggleAndSetToRaiseTheNewStateAndSwapPictures) {
    Object* o = scene->CreateObject("Add Many");
    auto* t = o->AddComponent<ToggleButton>();
    t->disabledImage = scene->CreateObject("Overlay", o);
    t->enabledSprite = "on";
    t->disabledSprite = "off";
    // Here Enabled is the state being toggled and not a switch that stops the component: Toggle
    // works while it is false.
    t->Enabled = false;
    std::vector<bool> events;
    t->clickEvent = [&](bool v) { events.push_back(v); };
    // The first frame brings the picture in line with the state but raises no event.
    Frames(1);
    EXPECT_TRUE(t->disabledImage->activeSelf());
    EXPECT_TRUE(events.empty());

    t->Toggle();
    EXPECT_TRUE(t->Enabled);
    EXPECT_FALSE(t->disabledImage->activeSelf());
    EXPECT_EQ(t->buttonImage, "on");
    t->SetTo(false);
    EXPECT_EQ(t->buttonImage, "off");
    // Setting the state it already has raises the event again, so listeners may get the same value
    // twice in a row.
    t->SetTo(false);
    EXPECT_EQ(events, (std::vector<bool>{true, false, false}));
}

using ActionButtonTest = ShellTest;

TEST_F(ActionButtonTest, RunsOnceAndHides) {
    Object* o = scene->CreateObject("Action Button");
    auto* b = o->AddComponent<ActionButton>();
    // Starts hidden, so SetupButton has to activate the object itself.
    o->SetActive(false);
    int runs = 0;
    b->SetupButton("Exit Vehicle", [&] { ++runs; });
    EXPECT_TRUE(o->activeSelf());
    EXPECT_EQ(b->buttonText, "Exit Vehicle");
    b->DoAction();
    // The first press hides the button and drops its action, so the second finds nothing to run.
    b->DoAction();
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(o->activeSelf());
    EXPECT_FALSE(b->action);
}

using MessagePanelTest = ShellTest;

TEST_F(MessagePanelTest, TopMessageShowsAskedButtonsAndHidesTheMainControlsUntilClosed) {
    auto* canvas = scene->CreateObject("Canvas")->AddComponent<CanvasController>();
    SlidingWindow* tools = Window("Tools", PlayState::Pause, true);
    canvas->menuItems = {tools};
    SlidingWindow* bar = Window("Top Message", PlayState::Any, false);
    auto* panel = bar->object()->AddComponent<MessagePanel>();
    panel->topMessageWindow = bar;
    panel->messageText = scene->CreateObject("Text", bar->object())->AddComponent<TextLabel>();
    panel->addManyToggle =
        scene->CreateObject("Add Many", bar->object())->AddComponent<ToggleButton>();
    panel->cancelActionButton =
        scene->CreateObject("Cancel", bar->object())->AddComponent<UIButton>();

    struct Case {
        bool many, cancel;
    };
    // The two cases are opposites, so each flag is seen both on and off and mixing them up would
    // fail. The second message arrives while the first is still open.
    for (const Case& c : {Case{true, false}, Case{false, true}}) {
        panel->SetTopMessage("Tap To Add", c.many, true, c.cancel);
        EXPECT_TRUE(bar->shown());
        EXPECT_FALSE(tools->shown());
        EXPECT_EQ(panel->messageText->text, "Tap To Add");
        EXPECT_EQ(panel->addManyToggle->object()->activeSelf(), c.many);
        EXPECT_EQ(panel->cancelActionButton->object()->activeSelf(), c.cancel);
    }
    // One close brings the main controls back after two messages, so hiding them is not counted
    // per message.
    panel->CloseTopMessage();
    EXPECT_FALSE(bar->shown());
    EXPECT_TRUE(tools->shown());
}

}  // namespace
}  // namespace bw::test
