// Mounted switches, value handles and their binding to settings: what the lever and lamp show,
// what a tap and a forced signal write, and that on-screen buttons on the same setting follow.
#include <gtest/gtest.h>

#include <cmath>

#include "game/logic/CustomButton.h"
#include "game/logic/FloatHandle.h"
#include "game/logic/MountedSignals.h"
#include "tests/game/logic/LogicFixture.h"

namespace bw {
namespace {

using test::LogicFixture;

class SwitchTest : public LogicFixture {};

// The tip of a lever of length 1 lies at cos 45 = 0.707 upward. The sideways part is compared
// without its sign, so either direction of lean passes.
TEST_F(SwitchTest, ANewSwitchShowsOffWithTheLeverAtFortyFiveDegrees) {
    Part* p = MakePart(1, {});
    Vector3 tip = LeverTip(*Sw(p));
    EXPECT_NEAR(tip.y, std::cos(45 * 3.14159265f / 180), 1e-4f);
    EXPECT_NEAR(std::fabs(tip.z), std::sin(45 * 3.14159265f / 180), 1e-4f);
    EXPECT_FALSE(LampOn(*Sw(p)));
}

// A tap does not negate what is shown: it writes 1 if the value was exactly 0 and 0 otherwise. So
// -2, shown as off, becomes 0 and still shows off, while 0.5, shown as on, becomes 0 and turns
// off.
TEST_F(SwitchTest, ATapWritesOneOnlyOverExactlyZeroAndShowsTheResult) {
    struct Case {
        float before;
        bool shownAfterBinding;
        float afterTap;
    } cases[] = {{0, false, 1}, {1, true, 0}, {0.5f, true, 0}, {-2, false, 0}, {7, true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        auto s = Setting("Control Switch", PartSettingType::Switch, c.before);
        Part* p = MakePart(1, {s});
        BindMountedSwitches(*p);
        // Binding shows Value > 0; only a tap or a force makes the picture mean Value == 1.
        EXPECT_EQ(Sw(p)->shownOn(), c.shownAfterBinding);
        Sw(p)->HitSwitch();
        EXPECT_EQ(s->Value, c.afterTap);
        EXPECT_EQ(LeverOn(*Sw(p)), c.afterTap == 1);
        EXPECT_EQ(LeverOff(*Sw(p)), c.afterTap == 0);
        EXPECT_EQ(LampOn(*Sw(p)), c.afterTap == 1);
    }
}

// Part a has an on-screen toggle on its setting and part b has none. The two settings share a
// name, so the toggle has to be matched by the setting itself.
TEST_F(SwitchTest, ForcingGoesThroughABoundToggleAndOtherwiseOnlyTheValueAndLever) {
    auto withToggle = Setting("Control Switch", PartSettingType::Switch);
    auto alone = Setting("Control Switch", PartSettingType::Switch);
    Part* a = MakePart(1, {withToggle});
    Part* b = MakePart(1, {alone});
    BindMountedSwitches(*a);
    BindMountedSwitches(*b);
    auto* toggle =
        dynamic_cast<CustomButton*>(canvas->Add(*a, withToggle, PartControlKind::Toggle));
    ASSERT_TRUE(toggle);
    ASSERT_FALSE(toggle->pictureOn());

    Sw(a)->ForceSwitch(true);
    EXPECT_EQ(withToggle->Value, 1);
    EXPECT_TRUE(toggle->pictureOn());
    EXPECT_TRUE(LeverOn(*Sw(a)));

    Sw(b)->ForceSwitch(true);
    EXPECT_EQ(alone->Value, 1);
    EXPECT_TRUE(LeverOn(*Sw(b)));
    EXPECT_TRUE(toggle->pictureOn()) << "a toggle on another setting is left alone";

    // A tap on the lever refreshes the toggle's picture as forcing does.
    Sw(a)->HitSwitch();
    EXPECT_EQ(withToggle->Value, 0);
    EXPECT_FALSE(toggle->pictureOn());
    // The tap left the value at 0, so toggling writes 1 and the lever has to follow from the
    // screen's side.
    toggle->ToggleState();
    EXPECT_EQ(withToggle->Value, 1);
    EXPECT_TRUE(LeverOn(*Sw(a))) << "the toggle shows its state on the mounted switch";
}

// The link runs both ways, from switch to setting and from setting to switch. Position in the
// settings list does not matter: the first setting names index 1 and gets the second switch.
TEST_F(SwitchTest, MountedSwitchesBindByTheIndexTheirSettingNames) {
    auto first = Setting("Control Switch A", PartSettingType::Switch, 1, 1);
    auto second = Setting("Control Switch B", PartSettingType::Switch, 0, 0);
    auto fromFile = Setting("Brake Control Switch", PartSettingType::Switch, 1, 7);
    auto sameIndex = Setting("Control Switch", PartSettingType::Switch, 1, 0);
    auto notASwitch = Setting("Set Scale", PartSettingType::Scaler, 1, 0);
    // With two mounted switches only indices 0 and 1 exist, so index 7 binds nothing. Index 0 goes
    // to the second setting, the fourth comes too late for it, and the Scaler is not a switch
    // setting.
    Part* p = MakePart(2, {first, second, fromFile, sameIndex, notASwitch});
    BindMountedSwitches(*p);
    EXPECT_EQ(Sw(p, 1)->GetData(), first);
    EXPECT_EQ(first->GetSwitch().get(), Sw(p, 1));
    EXPECT_TRUE(Sw(p, 1)->shownOn());
    EXPECT_EQ(Sw(p, 0)->GetData(), second) << "the first setting naming a switch keeps it";
    EXPECT_FALSE(Sw(p, 0)->shownOn());
    EXPECT_FALSE(fromFile->GetSwitch()) << "an index outside the list binds nothing";
    EXPECT_FALSE(sameIndex->GetSwitch());
    EXPECT_EQ(Sw(p)->GetPart(), p);
}

// The fraction is (value - min) / (max - min), held between 0 and 1: 5 in 0..10 gives 0.5 and 15
// gives 1. For 3..3 the divisor would be zero, so the result is 0 whatever the value.
TEST_F(SwitchTest, AValueHandleSitsBetweenItsBoundsAndAtTheBottomForAnEmptyRange) {
    struct Case {
        float min, max, value, fraction;
    } cases[] = {{0, 10, 5, 0.5f}, {0, 10, 15, 1}, {0, 10, -3, 0},
                 {-1, 1, 0, 0.5f}, {3, 3, 7, 0},   {3, 3, 3, 0}};
    for (const Case& c : cases) {
        auto s = Setting("Power", PartSettingType::Float, c.value);
        s->Min = c.min;
        s->Max = c.max;
        EXPECT_FLOAT_EQ(FloatHandle::LeverFraction(*s), c.fraction)
            << c.min << ".." << c.max << " at " << c.value;
    }
    // The lever itself follows in the physics step, between the two marks' heights.
    Part* p = MakePart(0, {});
    Object* h = scene.CreateObject("Handle", p->object());
    auto* handle = h->AddComponent<FloatHandle>();
    handle->leverTx = scene.CreateObject("Lever", h);
    handle->leverBottomTx = scene.CreateObject("Bottom", h);
    handle->leverTopTx = scene.CreateObject("Top", h);
    handle->leverBottomTx->transform.SetLocalPosition({0, -1, 0});
    handle->leverTopTx->transform.SetLocalPosition({0, 3, 0});
    auto s = Setting("Power", PartSettingType::Float, 7.5f);
    s->Max = 10;
    BindHandle(*handle, s);
    EXPECT_EQ(s->GetHandle().get(), handle);
    Frame();
    // 7.5 of 10 is a fraction of 0.75, and the marks stand at -1 and 3, so the lever is at -1 +
    // 0.75 * 4 = 2.
    EXPECT_FLOAT_EQ(handle->leverTx->transform.localPosition().y, 2);
    EXPECT_EQ(handle->GetPart(), p);
}

}  // namespace
}  // namespace bw
