// The switch parts as the library builds them: the inverter turns its input over, the delay
// turns on after its time and off as late (advancing only in play), the logic switch combines
// two inputs, the pressure switch is on while something lies on its plate; each takes a record
// as a loaded project gives it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/scene/Scene.h"
#include "game/logic/Antenna.h"
#include "game/logic/Switch.h"
#include "game/parts/switches/LogicSwitch.h"
#include "game/parts/switches/PressureSwitch.h"
#include "game/parts/switches/SwitchDelay.h"
#include "game/parts/switches/SwitchInverter.h"
#include "tests/game/parts/propulsion/PropulsionFixture.h"

namespace bw {
namespace {

// Library numbers of the parts, as CreatePart takes them.
constexpr int kInverter = 77, kDelay = 78, kLogicSwitch = 79, kPressureSwitch = 80, kCrate = 14;

class SwitchPartsTest : public test::PropulsionFixture {
protected:
    static bool Out(Part* p) { return p->partAntennas.at(0)->sendOn; }
    // Writes the setting directly, without touching the lever. The part picks the value up in the
    // next physics step, so a test must run Steps before it reads the output.
    static void In(Part* p, const char* name, float v) { Get(p, name)->Value = v; }
};

TEST_F(SwitchPartsTest, TheInverterTurnsItsInputOver) {
    auto* inv = Make<SwitchInverter>(kInverter, {0, 300, 0});
    ASSERT_TRUE(inv);
    ASSERT_EQ(inv->partSwitches.size(), 1u);
    EXPECT_EQ(inv->ourSwitch->GetData(), Get(inv, "Control Switch")) << "bound at start";
    // Only exactly 1 counts as on, so an input of 0.5 leaves the inverted output on.
    struct Case {
        float in;
        bool out;
    } cases[] = {{0, true}, {1, false}, {0.5f, true}, {0, true}};
    for (const Case& c : cases) {
        In(inv, "Control Switch", c.in);
        Steps(1);
        EXPECT_EQ(Out(inv), c.out) << c.in;
        EXPECT_EQ(inv->signalOnTx->activeSelf(), c.out) << "the lamp shows the output";
        EXPECT_EQ(inv->ourSwitch->shownOn(), c.in == 1)
            << "the lever shows a value set from outside";
    }
}

TEST_F(SwitchPartsTest, ADelayTurnsOnAfterItsTimeAndOffAsLate) {
    auto* d = Make<SwitchDelay>(kDelay, {0, 300, 0});
    ASSERT_TRUE(d);
    Get(d, "Delay Time")->Value = 2;
    Get(d, "Fixed Position")->Value = 1;  // stays where it is in play
    Play();
    // Rounded, not cut off, because a float step can put the quotient just below a whole number.
    // At a step of 0.02 this is 50.
    const int perSecond = static_cast<int>(std::lround(1 / dt()));

    // 1.5 s of input is not enough; the built-up time then runs back down.
    In(d, "Control Switch", 1);
    // Whole-number arithmetic, multiplied first: with 50 steps a second this is 75, which is 1.5
    // s.
    for (int i = 0; i < perSecond * 3 / 2; ++i) {
        Steps(1);
        ASSERT_FALSE(Out(d)) << "step " << i;
    }
    EXPECT_NEAR(d->switchTime, 1.5f, 0.05f);
    In(d, "Control Switch", 0);
    // Two seconds is longer than the 1.5 s built up, so the time must stop at 0 and not go below.
    Steps(perSecond * 2);
    EXPECT_FALSE(Out(d));
    EXPECT_EQ(d->switchTime, 0);

    // 2.5 s: on at 2 s, and after the input goes off, on for 2 s more.
    In(d, "Control Switch", 1);
    // -1 stands for "not seen yet", so only the first step with the output on is kept. The loop
    // counts from 1 to make it a number of steps.
    int onAt = -1;
    for (int i = 1; i <= perSecond * 5 / 2; ++i) {
        Steps(1);
        if (onAt < 0 && Out(d)) onAt = i;
    }
    EXPECT_NEAR(onAt, perSecond * 2, 1) << "steps until the output came on";
    // Exact, as the time is capped: 2.5 s of input must not store more than 2, or switching off
    // would take longer than the delay.
    EXPECT_EQ(d->switchTime, 2) << "held at the delay time";
    In(d, "Control Switch", 0);
    // These two runs close in on the moment of switching off from both sides: after 1.9 s about
    // 0.1 s is left, after 2.1 s nothing is.
    Steps(perSecond * 19 / 10);
    EXPECT_TRUE(Out(d)) << "still on 1.9 s after the input went off";
    Steps(perSecond * 2 / 10);
    EXPECT_FALSE(Out(d)) << "off 2.1 s after";

    // Paused, the delay keeps what it built up and its bar shows it.
    In(d, "Control Switch", 1);
    // One second is half the delay, so the output is still off and the bar stands at about half
    // its height.
    Steps(perSecond);
    Pause();
    float kept = d->switchTime;
    // Three seconds would be enough to turn the output on if the time went on while paused.
    Steps(perSecond * 3);
    EXPECT_EQ(d->switchTime, kept);
    EXPECT_FALSE(Out(d));
    EXPECT_NEAR(d->delayMesh->transform.localScale().y, kept / 2, 1e-4f);
}

TEST_F(SwitchPartsTest, TheLogicSwitchCombinesItsInputsByItsThirdSetting) {
    auto* l = Make<LogicSwitch>(kLogicSwitch, {0, 300, 0});
    ASSERT_TRUE(l);
    ASSERT_EQ(l->partSwitches.size(), 2u);
    EXPECT_EQ(l->partData->partSettings.at(2)->SettingName, "Logic Type");
    // Type 0 needs both inputs and type 1 is content with one; type 2 is tried with only the
    // second on. The last row shows that 0.5 does not count as on, since type 0 stays off with it.
    struct Case {
        float type, a, b;
        bool out;
    } cases[] = {{0, 1, 0, false}, {0, 1, 1, true}, {1, 1, 0, true},
                 {1, 0, 0, false}, {2, 0, 1, true}, {0, 0.5f, 1, false}};
    for (const Case& c : cases) {
        In(l, "Logic Type", c.type);
        In(l, "Control Switch A", c.a);
        In(l, "Control Switch B", c.b);
        Steps(1);
        EXPECT_EQ(Out(l), c.out) << c.type << " " << c.a << " " << c.b;
        EXPECT_EQ(l->outputOnMesh->activeSelf(), c.out);
    }
}

TEST_F(SwitchPartsTest, APressureSwitchIsOnWhileSomethingLiesOnItsPlate) {
    auto* p = Make<PressureSwitch>(kPressureSwitch, {0, 300, 0});
    ASSERT_TRUE(p);
    // Fixed in place and in rotation, so the switch neither falls with the crate nor tips when it
    // lands.
    Get(p, "Fixed Position")->Value = 1;
    Get(p, "Fixed Rotation")->Value = 1;
    Part* crate = world->CreatePart(kCrate, {0, 302, 0});
    app.RunFrames(1);
    Play();
    // Few enough steps that the crate, starting 2 units higher, is still in the air.
    Steps(10);
    EXPECT_FALSE(Out(p)) << "nothing on it yet";
    EXPECT_NEAR(p->PressurePlateTX->transform.localPosition().y, p->restHeight, 1e-4f);
    int onAt = -1;
    // Stops at the first step with the output on, and gives up after 150 so that a crate that
    // misses the plate fails the test instead of hanging it.
    for (int i = 0; i < 150 && onAt < 0; ++i) {
        Steps(1);
        if (Out(p)) onAt = i;
    }
    EXPECT_GE(onAt, 0) << "the crate landed and pressed it";
    EXPECT_TRUE(p->signalOnMesh->activeSelf());
    // A long rest shows that the contact holds the output on, not just the impact.
    Steps(100);
    EXPECT_TRUE(Out(p)) << "and keeps it pressed while it rests there";
    crate->DoDestroy();
    // The plate gets some steps to come back up before it is compared with its rest height.
    Steps(20);
    EXPECT_FALSE(Out(p)) << "the plate rises once the crate is gone";
    EXPECT_NEAR(p->PressurePlateTX->transform.localPosition().y, p->restHeight, 1e-4f);
}

TEST_F(SwitchPartsTest, ATakenRecordBindsTheLeversAndSizesThePart) {
    struct Case {
        int index;
        const char* input;
    } cases[] = {{kInverter, "Control Switch"},
                 {kDelay, "Control Switch"},
                 {kLogicSwitch, "Control Switch B"}};
    float x = 0;
    for (const Case& c : cases) {
        // x grows before it is used, so the parts stand at 5, 10 and 15, clear of each other.
        Part* p = world->CreatePart(c.index, {x += 5, 300, 0});
        app.RunFrames(1);
        ASSERT_TRUE(p) << c.index;
        auto record = p->partData->Copy();
        record->GetSetting(c.input)->Value = 1;
        record->GetSetting("Set Scale")->Value = 2;
        p->RestoreFromData(record);
        // Asked of the copied setting, with no frame run since the restore: the binding and the
        // lever's picture must be in place as soon as RestoreFromData returns.
        Switch* shown = record->GetSetting(c.input)->GetSwitch().get();
        ASSERT_TRUE(shown) << c.index;
        EXPECT_EQ(shown->GetData(), record->GetSetting(c.input));
        EXPECT_TRUE(shown->shownOn()) << c.index;
        EXPECT_EQ(p->transform().localScale(), (Vector3{2, 2, 2})) << c.index;
    }
}

TEST_F(SwitchPartsTest, ARecordWithoutTheSettingsLeavesTheOutputAsItIs) {
    auto* d = Make<SwitchDelay>(kDelay, {0, 300, 0});
    auto* inv = Make<SwitchInverter>(kInverter, {5, 300, 0});
    ASSERT_TRUE(d && inv);
    for (Part* p : {static_cast<Part*>(d), static_cast<Part*>(inv)}) {
        auto record = p->partData->Copy();
        auto& list = record->partSettings;
        // Both names are removed from either part's copy; a name that is not in the list changes
        // nothing.
        list.erase(std::remove_if(list.begin(), list.end(),
                                  [](auto& s) {
                                      return s->SettingName == "Delay Time" ||
                                             s->SettingName == "Control Switch";
                                  }),
                   list.end());
        p->RestoreFromData(record);
        // Set by hand after the restore, so the test can see whether a step overwrites it. A delay
        // that took a missing input for "off" would clear it.
        p->partAntennas[0]->sendOn = true;
    }
    Play();
    Steps(5);
    EXPECT_TRUE(Out(d));
    EXPECT_TRUE(Out(inv));
}

}  // namespace
}  // namespace bw
