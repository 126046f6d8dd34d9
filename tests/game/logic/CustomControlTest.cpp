// On-screen controls: where they appear, how they are moved while paused, what the joystick and
// buttons write, and that they are made again when their part takes its record back.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/logic/CustomButton.h"
#include "game/logic/CustomSlider.h"
#include "game/logic/Joystick.h"
#include "game/logic/MountedSignals.h"
#include "tests/game/logic/LogicFixture.h"

namespace bw {
namespace {

using test::LogicFixture;

class CustomControlTest : public LogicFixture {
protected:
    // The result is null when Add refuses the setting or makes another kind of control, so callers
    // assert it first. The part and its setting come back through the two references.
    Joystick* AddJoystick(Part*& p, std::shared_ptr<PartSetting>& s) {
        s = Setting("Move Control", PartSettingType::Axis2D);
        p = MakePart(0, {s});
        return dynamic_cast<Joystick*>(canvas->Add(*p, s, PartControlKind::Joystick));
    }
    void Drag(Vector2 from, Vector2 to) {
        Input::InjectPointerDown(from);
        Frame();
        Input::InjectPointerMove(to);
        Frame();
    }
};

// A default position other than (0, 0) wins over the stored anchor, and a stored (-1, -1) counts
// as never placed. Other stored values are clamped per component, so (1.7, -0.4) becomes (1, 0).
// One component that is not a number discards the whole pair: (nan, 0.3) gives the centre, not
// (0.5, 0.3).
TEST_F(CustomControlTest, AControlIsPlacedByDefaultPositionThenStoredAnchorElseAtTheCentre) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        Vector2 defaultScreen, stored, expected;
    } cases[] = {
        {"never placed", {0, 0}, {-1, -1}, {0.5f, 0.5f}},
        {"moved before", {0, 0}, {0.8f, 0.9f}, {0.8f, 0.9f}},
        {"template default", {0.1f, 0.2f}, {0.8f, 0.9f}, {0.1f, 0.2f}},
        {"outside the screen in a file", {0, 0}, {1.7f, -0.4f}, {1, 0}},
        {"not a number in a file", {0, 0}, {nan, 0.3f}, {0.5f, 0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The setting's type has to match the kind, because Add refuses a kind that does not fit.
        for (PartControlKind kind : {PartControlKind::Joystick, PartControlKind::Toggle}) {
            auto s = Setting("S", kind == PartControlKind::Joystick ? PartSettingType::Axis2D
                                                                    : PartSettingType::Switch);
            s->defaultScreenPosition = SerializableVector2::From(c.defaultScreen);
            s->customControlAnchor = SerializableVector2::From(c.stored);
            Part* p = MakePart(0, {s});
            CustomControl* ctl = canvas->Add(*p, s, kind);
            ASSERT_TRUE(ctl);
            EXPECT_FLOAT_EQ(ctl->anchor().x, c.expected.x);
            EXPECT_FLOAT_EQ(ctl->anchor().y, c.expected.y);
            // Equal anchors tie the control to a single point instead of a span.
            EXPECT_EQ(ctl->anchorMin, ctl->anchorMax);
        }
    }
}

// The screen is 1000 × 500, so a pixel position divided by that size gives the anchor. Two moves
// within one grab count as one edit.
TEST_F(CustomControlTest, MovingWhilePausedStoresTheAnchorKeptOnScreenAndPlayForbidsIt) {
    auto s = Setting("Control Switch", PartSettingType::Switch);
    Part* p = MakePart(1, {s});
    CustomControl* ctl = canvas->Add(*p, s, PartControlKind::Toggle);
    ASSERT_TRUE(ctl);
    EXPECT_TRUE(ctl->grabButton);
    // Read after Add, because adding a control is an edit of its own.
    int editsBefore = edits;

    // Grabbed 10 px right of its centre (500, 250) and dragged to the upper right quarter.
    Input::InjectPointerDown({510, 250});
    Frame();
    // The grab starts while the pointer is 10 px right of the centre, and that offset is kept for
    // the whole move, so the control does not jump under the pointer.
    ctl->SetGrab(true);
    Input::InjectPointerMove({860, 430});
    Frame();
    // The pointer at (860, 430) less the 10 px offset puts the centre at (850, 430), which is 850
    // / 1000 = 0.85 and 430 / 500 = 0.86.
    EXPECT_FLOAT_EQ(ctl->anchor().x, 0.85f);
    EXPECT_FLOAT_EQ(ctl->anchor().y, 0.86f);
    EXPECT_FLOAT_EQ(s->customControlAnchor->x, 0.85f);
    EXPECT_FLOAT_EQ(s->customControlAnchor->y, 0.86f);
    // Past the corner it stops at the edge, where it can still be grabbed.
    Input::InjectPointerMove({1400, 900});
    Frame();
    // Less the offset the centre would be at (1390, 900), an anchor of (1.39, 1.8), and each
    // component is held at 1.
    EXPECT_FLOAT_EQ(ctl->anchor().x, 1);
    EXPECT_FLOAT_EQ(ctl->anchor().y, 1);
    Input::InjectPointerUp({1400, 900});
    Frame(2);
    EXPECT_FALSE(ctl->Grabbing) << "letting go ends the move";
    EXPECT_EQ(edits, editsBefore + 1) << "a move is an edit";
    // A grab let go where it began moves nothing and is no edit.
    Input::InjectPointerDown({1000, 500});
    Frame();
    // The control now stands at anchor (1, 1), which is pixel (1000, 500), so press and release
    // both happen on its centre.
    ctl->SetGrab(true);
    Input::InjectPointerUp({1000, 500});
    Frame(2);
    EXPECT_FALSE(ctl->Grabbing);
    EXPECT_EQ(edits, editsBefore + 1);

    p->SetPlayState(PlayState::Play, false, false);
    world->playState = PlayState::Play;
    p->SetPlayState(PlayState::Play, false, false);
    EXPECT_FALSE(ctl->grabButton);
    Input::InjectPointerDown({1000, 500});
    Frame();
    // SetGrab is called directly, without going through the grab button, so the refusal has to
    // come from the control itself.
    ctl->SetGrab(true);
    EXPECT_FALSE(ctl->Grabbing);
}

// The stick's deflection is limited to 1 however far the pointer goes, and both Value and Value2D
// of the setting follow it. Letting go returns the stick and the setting to zero within one frame,
// although the pointer is still far from the centre.
TEST_F(CustomControlTest, JoystickDraggedTwiceItsRangeGivesFullRightAndSpringsBackAfterRelease) {
    Part* p = nullptr;
    std::shared_ptr<PartSetting> s;
    Joystick* j = AddJoystick(p, s);
    ASSERT_TRUE(j);
    EXPECT_FLOAT_EQ(j->anchor().x, 0.5f);  // never placed: the centre
    Vector2 centre{500, 250};
    Input::InjectPointerDown(centre);
    Frame();
    j->SetGrabbingKnob(true);
    // Twice the range to the right would be an axis of 2 without the limit.
    Input::InjectPointerMove(centre + Vector2{2 * j->range, 0});
    Frame();
    EXPECT_FLOAT_EQ(j->JoystickAxis.x, 1);
    EXPECT_FLOAT_EQ(j->JoystickAxis.y, 0);
    EXPECT_FLOAT_EQ(s->Value, 1);
    EXPECT_FLOAT_EQ(s->Value2D->x, 1);
    EXPECT_FLOAT_EQ(s->Value2D->y, 0);
    Input::InjectPointerUp(centre + Vector2{2 * j->range, 0});
    Frame();
    EXPECT_FALSE(j->GrabbingKnob);
    EXPECT_EQ(j->JoystickAxis, (Vector2{0, 0}));
    EXPECT_FLOAT_EQ(s->Value, 0);
    EXPECT_FLOAT_EQ(s->Value2D->x, 0);
}

// Arrow keys and letters feed the same two axes. Two keys at right angles would add up to (1, 1),
// of length 1.41, so the expected diagonal is scaled back to length 1, which is sqrt(0.5) or about
// 0.707 on each axis.
TEST_F(CustomControlTest, TheAxesMoveTheJoystickFromArrowsAndWasd) {
    Part* p = nullptr;
    std::shared_ptr<PartSetting> s;
    Joystick* j = AddJoystick(p, s);
    ASSERT_TRUE(j);
    const float d = std::sqrt(0.5f);
    struct Case {
        std::vector<const char*> keys;
        Vector2 axis;
    } cases[] = {{{"right"}, {1, 0}}, {{"a"}, {-1, 0}},     {{"w"}, {0, 1}},
                 {{"down"}, {0, -1}}, {{"w", "d"}, {d, d}}, {{}, {0, 0}}};
    for (const Case& c : cases) {
        for (const char* k : c.keys) Input::InjectKey(k, true);
        Frame();
        EXPECT_NEAR(j->JoystickAxis.x, c.axis.x, 1e-5f) << c.keys.size();
        EXPECT_NEAR(j->JoystickAxis.y, c.axis.y, 1e-5f) << c.keys.size();
        EXPECT_NEAR(s->Value2D->y, c.axis.y, 1e-5f);
        // The keys are let go and a frame is run so that no key is still held when the next case
        // starts.
        for (const char* k : c.keys) Input::InjectKey(k, false);
        Frame();
    }
}

// Distances are measured from (100, 100). Without touches the mouse position is returned, and a
// single touch is returned untested, even 2900 px away. Of two touches, (120, 110) is about 22 px
// away and beats (900, 100) at 800. In the last case the touches are 1900 and 1400 px away, so
// neither is taken and the fixed (1000, 1000, 1000) comes back.
TEST_F(CustomControlTest, TheNearestTouchDrivesTheKnob) {
    auto T = [](float x, float y) {
        Touch t;
        t.position = {x, y};
        return t;
    };
    struct Case {
        const char* what;
        std::vector<Touch> touches;
        Vector3 expected;
    } cases[] = {
        {"mouse without touches", {}, {7, 8, 0}},
        {"the only touch, however far", {T(3000, 0)}, {3000, 0, 0}},
        {"the nearer of two", {T(900, 100), T(120, 110)}, {120, 110, 0}},
        {"none closer than 1000", {T(2000, 100), T(100, 1500)}, {1000, 1000, 1000}},
    };
    for (const Case& c : cases) {
        Vector3 got = Joystick::NearestPointer({7, 8}, c.touches, {100, 100});
        EXPECT_EQ(got, c.expected) << c.what;
    }
}

// A setting has at most one control, so a second Add replaces the first. The calls build on each
// other: the button becomes a toggle, a slider joins it, and then the toggle is removed.
TEST_F(CustomControlTest, AddingReplacesTheSettingsControlAndRefusesAKindThatDoesNotFit) {
    auto sw = Setting("Control Switch", PartSettingType::Switch, 1);
    auto power = Setting("Power", PartSettingType::Float, 2);
    Part* p = MakePart(1, {sw, power});
    BindMountedSwitches(*p);
    int editsBefore = edits;
    auto* button = dynamic_cast<CustomButton*>(canvas->Add(*p, sw, PartControlKind::Button));
    ASSERT_TRUE(button);
    EXPECT_FALSE(button->IsToggle);
    // IntValue records which kind of button the setting has: 0 for a push button, 1 for a toggle.
    EXPECT_EQ(sw->IntValue, 0);
    EXPECT_TRUE(sw->CustomControlVisible);
    // The setting's index is 0 by default, which names the part's first mounted switch.
    EXPECT_EQ(button->partSwitch.get(), Sw(p));

    auto* toggle = dynamic_cast<CustomButton*>(canvas->Add(*p, sw, PartControlKind::Toggle));
    ASSERT_TRUE(toggle);
    EXPECT_EQ(sw->IntValue, 1);
    EXPECT_TRUE(toggle->pictureOn()) << "a new toggle shows Value > 0";
    EXPECT_EQ(edits, editsBefore + 2) << "each addition is one edit, a replacement too";
    // The lists are counted after a frame, so that the replaced button has had time to leave them.
    Frame();
    EXPECT_EQ(p->controlsList.size(), 1u) << "the button made way for the toggle";
    EXPECT_EQ(canvas->Controls().size(), 1u);

    std::string why;
    // A Float setting cannot carry a toggle, and the reason handed back names the setting.
    EXPECT_FALSE(canvas->Add(*p, power, PartControlKind::Toggle, &why));
    EXPECT_NE(why.find("Power"), std::string::npos) << why;
    // A null setting is refused as well.
    EXPECT_FALSE(canvas->Add(*p, nullptr, PartControlKind::Slider, &why));
    auto* slider = dynamic_cast<CustomSlider*>(canvas->Add(*p, power, PartControlKind::Slider));
    ASSERT_TRUE(slider);
    // The bounds are set after the slider was made, so the slider has to read them when it moves:
    // 9 is cut to the new Max of 5.
    power->Min = 0;
    power->Max = 5;
    slider->SliderMoved(9);
    EXPECT_FLOAT_EQ(power->Value, 5);

    EXPECT_TRUE(canvas->Remove(*p, sw));
    EXPECT_FALSE(sw->CustomControlVisible);
    // The setting has no control left, so a second removal reports false.
    EXPECT_FALSE(canvas->Remove(*p, sw));
    Frame();
    // What remains is the slider on Power.
    EXPECT_EQ(p->controlsList.size(), 1u);
}

// The part has one mounted switch but the setting names index 4. The button then has no mounted
// switch to show its state on, yet it still writes 1 while held and 0 when released.
TEST_F(CustomControlTest, APushButtonIsOnOnlyWhileHeldAndAButtonOutOfRangeShowsNoSwitch) {
    auto sw = Setting("Control Switch", PartSettingType::Switch, 0, 4);  // index from a file
    Part* p = MakePart(1, {sw});
    auto* button = dynamic_cast<CustomButton*>(canvas->Add(*p, sw, PartControlKind::Button));
    ASSERT_TRUE(button);
    EXPECT_FALSE(button->partSwitch);
    button->SetState(true);
    EXPECT_EQ(sw->Value, 1);
    EXPECT_TRUE(button->pictureOn());
    button->SetState(false);
    EXPECT_EQ(sw->Value, 0);
    EXPECT_FALSE(LeverOn(*Sw(p)));
}

// Of the three settings only two have a control, so exactly two must come back. Kind, picture and
// place all have to be rebuilt from the record.
TEST_F(CustomControlTest, TakingARecordBackMakesItsControlsAgainWhereTheyWere) {
    auto sw = Setting("Control Switch", PartSettingType::Switch, 1);
    auto stick = Setting("Move Control", PartSettingType::Axis2D);
    auto hidden = Setting("Power", PartSettingType::Float);
    Part* p = MakePart(1, {sw, stick, hidden});
    canvas->Add(*p, sw, PartControlKind::Toggle)->SetAnchor({0.9f, 0.8f});
    // The record needs the anchor too, because the new toggle is placed from the stored value and
    // not from the old control.
    sw->customControlAnchor = SerializableVector2::From({0.9f, 0.8f});
    canvas->Add(*p, stick, PartControlKind::Joystick);
    Frame();

    // A copy is taken so that the part is given settings distinct from those its present controls
    // were made for.
    auto record = p->partData->Copy();
    p->RestoreFromData(record);
    Frame();
    ASSERT_EQ(p->controlsList.size(), 2u);
    auto controls = canvas->Controls();
    ASSERT_EQ(controls.size(), 2u) << "the old controls are gone, new ones stand";
    // The lookup goes by the record's settings, not by sw and stick, which belong to the state
    // before the restore.
    auto* toggle = dynamic_cast<CustomButton*>(
        p->GetCustomControl(record->GetSetting("Control Switch").get()));
    ASSERT_TRUE(toggle);
    EXPECT_TRUE(toggle->IsToggle);
    EXPECT_TRUE(toggle->pictureOn());
    EXPECT_FLOAT_EQ(toggle->anchor().x, 0.9f);
    EXPECT_FLOAT_EQ(toggle->anchor().y, 0.8f);
    // The name joins the part's pid and the setting's name, which tells apart controls of parts
    // that have settings of the same name.
    EXPECT_EQ(toggle->ControlName(),
              "Control " + std::to_string(p->partData->pid) + " Control Switch");
    EXPECT_TRUE(
        dynamic_cast<Joystick*>(p->GetCustomControl(record->GetSetting("Move Control").get())));
}

// A control that holds the suppression has to give it up when it is destroyed, or the receiver of
// the calls would stay suppressed with nobody left to end it.
TEST_F(CustomControlTest, AControlThatGoesWhileThePointerIsOnItReleasesTheEditor) {
    auto sw = Setting("Control Switch", PartSettingType::Switch);
    Part* p = MakePart(1, {sw});
    CustomControl* ctl = canvas->Add(*p, sw, PartControlKind::Button);
    ctl->SetSuppress(true);
    ctl->SetSuppress(true);
    // Setting the same state twice makes one call, since only a change is reported.
    ASSERT_EQ(suppressCalls.size(), 1u);
    EXPECT_TRUE(suppressCalls[0].second);
    p->DoDestroy();
    Frame();
    ASSERT_EQ(suppressCalls.size(), 2u);
    // The release carries the same owner pointer as the claim, so the receiver can match the two.
    EXPECT_EQ(suppressCalls[1].first, suppressCalls[0].first);
    EXPECT_FALSE(suppressCalls[1].second);
    EXPECT_TRUE(canvas->Controls().empty());
}

}  // namespace
}  // namespace bw
