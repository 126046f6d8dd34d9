// The pushing parts as the library builds them, held to what a physics book says: a thruster
// accelerates a free body by F/m, a balloon rises in air and not in a vacuum and bursts in thin
// air, a ballast pushes only under water, a wing lifts at an angle of attack and not flat.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/app/App.h"
#include "engine/math/Quaternion.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/platform/Log.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Object.h"
#include "game/core/WorldController.h"
#include "game/logic/Switch.h"
#include "game/parts/propulsion/Ballast.h"
#include "game/parts/propulsion/Balloon.h"
#include "game/parts/propulsion/Propeller.h"
#include "game/parts/propulsion/Thruster.h"
#include "game/parts/propulsion/Wing.h"
#include "game/project/ProjectPaths.h"
#include "game/records/PartSetting.h"
#include "game/terrain/EnvironmentData.h"
#include "tests/game/parts/propulsion/PropulsionFixture.h"
#include "tests/support/GameHarness.h"
#include "tests/support/TempDir.h"

namespace bw {
namespace {

// Propulsion parts are tried one at a time in a headless game, and their forces, flags and motion
// are compared with values worked out by hand. A part is normally made while paused, its setting
// records are written directly, and whole physics steps are counted, so force times time gives the
// expected change. Loops that share one world pause again before the next case. The wing formulas
// are checked without a game, and the last tests reach a thruster through Lua, rewind, save and
// load.
constexpr int kPropeller = 28, kThruster = 29, kLargeThruster = 90, kBalloon = 34, kBallast = 35,
              kWing = 37;

class PropulsionPartsTest : public test::PropulsionFixture {
protected:
    /// Sea-level air as on the grassland, or the Moon's vacuum with its weak gravity. (The Moon's
    /// fade band is left high: above it a part would not fall at all.)
    void Environment(bool air) {
        // Works on a copy, so environment 0 keeps its values. Each call appends one entry and
        // selects it by the last index: with 3 entries before, the new one is number 3.
        EnvironmentData e = world->environmentDatas.at(0);
        e.AtmospherePressure = air ? 14.7f : 0;
        e.Gravity = air ? 9.86f : 1.62f;
        world->environmentDatas.push_back(e);
        world->SetEnvironment(static_cast<int>(world->environmentDatas.size()) - 1);
    }
};

TEST_F(PropulsionPartsTest, AThrusterAcceleratesAFreeBodyByItsForceOverItsMass) {
    world->AirDrag = 0;  // no air: only thrust and gravity act
    struct Case {
        int index;
        float force;
    } cases[] = {{kThruster, 40}, {kThruster, 100}, {kLargeThruster, 300}};
    for (const Case& c : cases) {
        auto* t = Make<Thruster>(c.index, {static_cast<float>(c.index) * 10, 500, 0});
        ASSERT_TRUE(t) << c.index;
        ASSERT_EQ(t->partSwitches.size(), 1u);
        // The switch and the setting must be the same object, not two with equal values. That is
        // why writing the setting's Value below works the switch.
        EXPECT_EQ(t->powerSwitch->GetData(), Get(t, "Control Switch")) << "bound at start";
        Get(t, "Thrust Force")->Value = c.force;
        Get(t, "Control Switch")->Value = 1;
        app.RunFrames(3);
        EXPECT_EQ(Body(t).velocity().y, 0) << "paused: no push";
        EXPECT_EQ(t->pushed.magnitude(), 0);
        EXPECT_TRUE(t->flameObj->activeSelf()) << "the flame shows while the switch is on";

        Play();
        float g = world->environmentDatas.at(world->EnvironmentId).Gravity;
        // Play has already run a frame, which may hold physics steps, so only the gain from here
        // on is compared.
        float v0 = Body(t).velocity().y;
        Steps(50);
        float seconds = 50 * app.scene->time.fixedDeltaTime;
        // Thrust and weight both act along the vertical, so the gain is (F / m - g) × t. With F =
        // 100, m = 2 and g = 10 over 1 second that is (50 - 10) × 1 = 40. The fixed 0.05 in the
        // tolerance keeps it from shrinking to nothing when thrust almost equals weight.
        float expected = (c.force / Body(t).mass() - g) * seconds;
        EXPECT_NEAR(Body(t).velocity().y - v0, expected, std::abs(expected) * 0.03f + 0.05f)
            << c.index << " F=" << c.force << " m=" << Body(t).mass();
        EXPECT_NEAR(t->pushed.magnitude(), c.force, 1e-3f);
        EXPECT_GT(t->flameObj->transform.localScale().y, 0.1f);

        Get(t, "Control Switch")->Value = 0;
        // Sixty steps give the flame time to shrink away before it is expected to be hidden.
        Steps(60);
        EXPECT_EQ(t->pushed.magnitude(), 0);
        EXPECT_FALSE(t->flameObj->activeSelf()) << "the flame dies down and hides when off";
        // The next case expects zero velocity before play, so its thruster has to be made while
        // paused.
        world->SetPlayState(PlayState::Pause, false);
        app.RunFrames(1);
    }
}

TEST_F(PropulsionPartsTest, AThrusterWhoseLargestForceIsNotPositiveStillPushesAndLeavesItsFlame) {
    auto* t = Make<Thruster>(kThruster, {0, 500, 0});
    ASSERT_TRUE(t);
    // A flame sized as Value / Max would turn infinite here and spoil the transform. The force has
    // to stay at the full Value, so Max does not cap the push.
    Get(t, "Thrust Force")->Max = 0;
    Get(t, "Control Switch")->Value = 1;
    Play();
    Steps(5);
    Vector3 s = t->flameObj->transform.localScale();
    EXPECT_TRUE(std::isfinite(s.x) && std::isfinite(s.y)) << "no share of a zero maximum";
    EXPECT_EQ(s.y, 0);
    EXPECT_NEAR(t->pushed.y, Get(t, "Thrust Force")->Value, 1e-3f);
}

TEST_F(PropulsionPartsTest, ABalloonRisesInAirAndNotOnTheMoon) {
    struct Case {
        const char* environment;
        bool rises;
    } cases[] = {{"Grassland", true}, {"Moon", false}};
    for (const Case& c : cases) {
        // The expected outcome also picks the air: true gives pressure and normal gravity, false
        // gives neither. It is set before the balloon is made.
        Environment(c.rises);
        auto* b = Make<Balloon>(kBalloon, {c.rises ? 0.f : 30.f, 50, 0});
        ASSERT_TRUE(b);
        Get(b, "Balloon Force")->Value = 40;
        float y0 = b->transform().position().y;
        Play();
        Steps(50);
        float dy = b->transform().position().y - y0;
        if (c.rises) {
            EXPECT_GT(dy, 1) << c.environment;
            // At height 50 the air counts in full, so the lift equals the setting.
            EXPECT_NEAR(b->lift, 40, 1e-3f);
        } else {
            EXPECT_LE(dy, 0) << c.environment << " v=" << Body(b).velocity().y
                             << " g=" << Body(b).gravityScale();
            EXPECT_EQ(b->lift, 0);
        }
        world->SetPlayState(PlayState::Pause, false);
        // The balloon is removed before the next case, and b is not used after this call.
        b->DoDestroy();
        app.RunFrames(2);
    }
}

TEST_F(PropulsionPartsTest, ABalloonBurstsWellIntoTheThinAirUnlessToldNotTo) {
    // A band 100 units wide lets the air factor be read off the height: (200 - 110) / 100 = 0.9
    // and (200 - 130) / 100 = 0.7. At 260 the sum would be -0.6, and the expected factor is held
    // at 0.
    world->AtmosphereFadeOutStart = 100;
    world->AtmosphereFadeOutEnd = 200;
    // Air factor 0.9 keeps it, 0.7 bursts it; above the band's end no lift at all.
    struct Case {
        float y;
        bool pop;
        bool bursts;
        float air;
    } cases[] = {{110, true, false, 0.9f},
                 {130, true, true, 0.7f},
                 {130, false, false, 0.7f},
                 {260, false, false, 0}};
    for (const Case& c : cases) {
        auto* b = Make<Balloon>(kBalloon, {0, c.y, 0});
        ASSERT_TRUE(b);
        b->PopAtAtmosphereBreak = c.pop;
        // The id is kept now because the part cannot be asked for it once it has burst and gone.
        int pid = b->partData->pid;
        // A burst balloon may already be removed by the end of the steps: read it through a
        // handle, never through the raw pointer.
        Ref<Balloon> alive(b);
        Play();
        Steps(2);
        // Either the balloon is already gone or it still exists and is marked popped. The order
        // matters, as an empty handle must not be read.
        EXPECT_EQ(!alive || alive->popped, c.bursts) << c.y << " " << c.pop;
        app.RunFrames(2);
        EXPECT_EQ(world->GetPartById(pid) == nullptr, c.bursts) << "a burst balloon is gone";
        // Only a balloon that did not burst may still be reached through b.
        if (!c.bursts) {
            // A tolerance of 0.02 allows for 2 units of drift in height while the steps run.
            EXPECT_NEAR(b->airFactor, c.air, 0.02f);
            EXPECT_NEAR(b->lift, Get(b, "Balloon Force")->Value * c.air, 0.2f);
            world->SetPlayState(PlayState::Pause, false);
            b->DoDestroy();
        }
        world->SetPlayState(PlayState::Pause, false);
        app.RunFrames(2);
    }
}

TEST_F(PropulsionPartsTest, ABallastPushesUpOnlyUnderWaterAndLeavesTheAirAlone) {
    auto* under = Make<Ballast>(kBallast, {0, 300, 0});
    auto* dry = Make<Ballast>(kBallast, {20, 300, 0});
    ASSERT_TRUE(under && dry);
    Play();
    Body(dry).SetDrag(0.7f);  // the atmosphere rule would overwrite it
    // The water reaches the first only.
    auto env = world->environmentDatas.at(world->EnvironmentId);
    // The level lies 700 above the ballast's height of 300, and the later -10 lies 310 below it,
    // so a step's movement cannot change the outcome.
    env.waterLevel = 1000;
    world->environmentDatas[world->EnvironmentId] = env;
    under->transform().SetPosition({0, 300, 0});
    Steps(1);
    EXPECT_TRUE(under->submerged);
    EXPECT_NEAR(under->pushed, Get(under, "Buoyancy")->Value, 1e-4f);
    // One step has to clear both the flag and the push, so neither may linger from the step
    // before.
    world->environmentDatas[world->EnvironmentId].waterLevel = -10;
    Steps(1);
    EXPECT_FALSE(under->submerged);
    EXPECT_EQ(under->pushed, 0);
    EXPECT_FALSE(dry->submerged);
    EXPECT_EQ(dry->pushed, 0);
    EXPECT_FLOAT_EQ(Body(dry).drag(), 0.7f) << "a ballast never runs the atmosphere rule";
}

TEST_F(PropulsionPartsTest, APropellerPullsByItsPowerPerUnitOfMassForwardOrBack) {
    auto* p = Make<Propeller>(kPropeller, {0, 500, 0});
    ASSERT_TRUE(p);
    ASSERT_EQ(p->partSwitches.size(), 2u);
    float power = Get(p, "Propeller Power")->Value;
    struct Case {
        // The sign is forward minus reverse: both on cancel out, just as both off give nothing.
        float forward, reverse, sign;
    } cases[] = {{1, 0, 1}, {0, 1, -1}, {1, 1, 0}, {0, 0, 0}};
    Play();
    for (const Case& c : cases) {
        Get(p, "Control Switch Forward")->Value = c.forward;
        Get(p, "Control Switch Reverse")->Value = c.reverse;
        Steps(1);
        // The force grows with the propeller's own mass, so its acceleration equals the power
        // whatever it weighs. Power 10 on mass 2 gives 20, -20, 0 and 0 over the four cases.
        EXPECT_NEAR(p->pushed.y, c.sign * power * Body(p).mass(), 1e-3f)
            << c.forward << " " << c.reverse;
    }
    // Idle at power 0: no pull, and the air is left alone.
    Get(p, "Propeller Power")->Value = 0;
    Get(p, "Control Switch Forward")->Value = 1;
    // 0.7 is a marker value: it would change if the propeller set the drag while idle.
    Body(p).SetDrag(0.7f);
    Steps(1);
    EXPECT_EQ(p->pushed.magnitude(), 0);
    EXPECT_FLOAT_EQ(Body(p).drag(), 0.7f);
}

TEST_F(PropulsionPartsTest, APropellerWithOneControlSwitchPullsOnlyForward) {
    auto* p = Make<Propeller>(kPropeller, {0, 500, 0});
    ASSERT_TRUE(p);
    auto record = p->partData->Copy();
    // A separate copy is needed, since renaming the original would take away the forward setting
    // itself.
    auto single = record->GetSetting("Control Switch Forward")->MakeCopy();
    single->SettingName = "Control Switch";
    single->Value = 1;
    record->partSettings.push_back(single);
    // Were the reverse switch read, forward and reverse would cancel to 0 as in the two-switch
    // case. Full pull therefore proves that it is ignored.
    record->GetSetting("Control Switch Reverse")->Value = 1;
    p->RestoreFromData(record);
    // The setting is looked up in the part's present data, so the check holds whether or not
    // restoring copies the record.
    EXPECT_EQ(p->powerSwitchUp->GetData(), p->partData->GetSetting("Control Switch"));
    Play();
    Steps(1);
    EXPECT_NEAR(p->pushed.y, Get(p, "Propeller Power")->Value * Body(p).mass(), 1e-3f)
        << "the reverse switch is not read";
}

TEST(WingLift, FromTheAngleOfAttackAndTheSquareOfTheSpeedWithinItsLimit) {
    const float pi = 3.14159265f;
    struct Case {
        Vector2 velocity;
        float rotation;  // degrees
        float alpha;     // expected angle of attack, radians
    } cases[] = {
        {{10, 0}, 0, 0},               // flat, flying forward: no lift
        {{-10, 0}, 0, 0},              // flat, flying backward: still flat to the air
        {{0, 0}, 0, 0},                // at rest
        {{10, 0}, 10, 10 * pi / 180},  // nose up 10°
        {{10, 0}, -10, -10 * pi / 180},
        {{0, -10}, 0, pi / 2},  // falling flat: the air meets it from below
    };
    // Flying backward flat must give 0 and not half a turn, while falling flat gives a quarter
    // turn, so the angle is measured against the wing's line and not its nose.
    for (const Case& c : cases)
        EXPECT_NEAR(Wing::AngleOfAttack(c.velocity, c.rotation), c.alpha, 1e-4f)
            << c.velocity.x << "," << c.velocity.y << " at " << c.rotation;
    // 10° is 0.1745 radians, so speed 10, drag 0.05 and size 1 give about 41.1, and size 2 about
    // 82.2. Both stay under the limit of 500.
    float alpha = 10 * pi / 180;
    // α × 2π × (drag / 2) × v² × (scale × 15)
    EXPECT_NEAR(Wing::Lift(alpha, 10, 0.05f, 1), alpha * 2 * pi * 0.025f * 100 * 15, 1e-3f);
    EXPECT_NEAR(Wing::Lift(alpha, 10, 0.05f, 2), 2 * Wing::Lift(alpha, 10, 0.05f, 1), 1e-3f);
    // Without the limit, speed 1000 would give about 411,000. The limit holds on both sides, so a
    // negative angle stops at -500.
    EXPECT_EQ(Wing::Lift(alpha, 1000, 0.05f, 1), 500);
    EXPECT_EQ(Wing::Lift(-alpha, 1000, 0.05f, 1), -500);
    EXPECT_EQ(Wing::Lift(alpha, 10, 0, 1), 0) << "no air, no lift";
}

TEST_F(PropulsionPartsTest, AWingAtAnAngleLiftsAndAFlatOneDoesNot) {
    struct Case {
        float rotation;
        bool lifts;
    } cases[] = {{0, false}, {12, true}};
    for (const Case& c : cases) {
        auto* w = world->CreatePart(kWing, {0, 800, 0}, Quaternion::Euler({0, 0, c.rotation}));
        auto* wing = dynamic_cast<Wing*>(w);
        ASSERT_TRUE(wing);
        app.RunFrames(1);
        Body(wing).SetGravityScale(0);
        Play();
        // Set again after Play, so the scale is 0 for the measured step even if starting play
        // changed it. With no gravity, vertical speed can only come from the wing.
        Body(wing).SetGravityScale(0);
        Body(wing).SetVelocity({20, 0});
        Steps(1);
        if (c.lifts) {
            EXPECT_GT(wing->lift, 1) << c.rotation;
            // 12° is about 0.21 radians, which leaves room for the path to bend a little during
            // the step.
            EXPECT_GT(wing->angleOfAttack, 0.1f);
        } else {
            EXPECT_NEAR(wing->lift, 0, 1e-3f) << c.rotation;
            EXPECT_NEAR(Body(wing).velocity().y, 0, 1e-3f) << "a flat wing keeps its height";
        }
        world->SetPlayState(PlayState::Pause, false);
        // Both wings are made at the same point, so the first must be gone before the second
        // appears.
        wing->DoDestroy();
        app.RunFrames(2);
    }
}

// What a script sees and sets, and a thruster's settings kept through rewind, save and load.
class PropulsionScriptTest : public ::testing::Test {
protected:
    PropulsionScriptTest() {
        Log::SetQuiet(true);
        Settings::DeleteAll();
        // Set before the frames run and before any script saves, so projects go to the temporary
        // folder.
        ProjectPaths::instance->persistentPath = dir.path();
        game.Frames(2);
    }
    ~PropulsionScriptTest() override { Settings::DeleteAll(); }
    void Run(const std::string& code) {
        Status s = game.Run(code);
        ASSERT_TRUE(s) << s.error;
    }
    // Declared before the game, so it is built first and destroyed after it; the folder object
    // outlives the game that saves there.
    test::TempDir dir;
    test::GameHarness game;
};

TEST_F(PropulsionScriptTest, PartStateShowsTheThrustAndSetSettingTakesNumbersAndTables) {
    // pid is left global because the later scripts use it. Before play the switch reads as on
    // while the force is still 0, so the two are separate values.
    Run(R"(
        pid = add_part(29, 0, 500)
        assert(set_setting(pid, "Thrust Force", 55))
        assert(set_setting(pid, "Control Switch", 1))
        local s = part_state(pid)
        assert(s.pid == pid and s.on == 1 and s.force == 0, "paused: nothing pushed")
        play()
    )");
    game.Frames(5);
    Run(R"(
        local s = part_state(pid)
        assert(math.abs(s.force_y - 55) < 1e-3 and s.force_x == 0, tostring(s.force_y))
        assert(s.flame > 0)
        assert(part_state(987654321) == nil)
        -- 2D values and colours through tables; a bad table is an error
        assert(set_setting(pid, "Thrust Force", {3, 4}))
        assert(not set_setting(pid, "No Such", {1, 2}))
        assert(not pcall(set_setting, pid, "Thrust Force", {x = 1}))
    )");
    // No kind here has a colour setting yet: the verb's colour form on one added by hand.
    Part* p = WorldController::instance->Parts().at(0);
    // The test keeps its own pointer to this record and can inspect what the script wrote into it.
    auto colour = std::make_shared<PartSetting>();
    colour->SettingName = "Tint";
    colour->PartSettingType = PartSettingType::Color;
    p->partData->partSettings.push_back(colour);
    // Red is above the range and blue below it, so 2, 0.5 and -1 must come out as 1, 0.5 and 0,
    // stored as x, y and z of a single point.
    Run(R"(assert(set_setting(pid, "Tint", {r = 2, g = 0.5, b = -1})))");
    // The list {3, 4} went to the 2D value. The rejected table {x = 1} came after it, so finding 3
    // and 4 also shows that the failed call changed nothing.
    auto v2 = p->partData->GetSetting("Thrust Force")->Value2D;
    EXPECT_EQ(v2->x, 3);
    EXPECT_EQ(v2->y, 4);
    ASSERT_EQ(colour->points.size(), 1u);
    EXPECT_EQ(colour->points[0]->x, 1) << "channels kept in 0..1";
    EXPECT_EQ(colour->points[0]->y, 0.5f);
    EXPECT_EQ(colour->points[0]->z, 0);
}

TEST_F(PropulsionScriptTest, AThrustersSettingsSurviveRewindSaveAndLoad) {
    Run(R"(
        pid = add_part(29, 0, 500)
        set_setting(pid, "Thrust Force", 77)
        set_setting(pid, "Set Scale", 2)
        play()
    )");
    game.Frames(10);
    // The save is made after the rewind, so the file holds settings that have already survived one
    // restore.
    Run(R"(
        rewind()
        local s = part(pid).settings
        assert(s["Thrust Force"] == 77 and s["Set Scale"] == 2, "rewind keeps the settings")
        local ok, why = save("thrust")
        assert(ok, why)
    )");
    game.Frames(3);
    // Clearing first means that whatever is found afterwards came from the saved project. The old
    // pid is used again, so the part's id has to survive the round trip too.
    Run(R"(
        clear()
        local ok, why = load_project("thrust")
        assert(ok, why)
    )");
    game.Frames(30);
    Run(R"(
        local p = part(pid)
        assert(p, "the thruster is back")
        assert(p.settings["Thrust Force"] == 77, tostring(p.settings["Thrust Force"]))
        assert(p.settings["Set Scale"] == 2)
    )");
    auto* t = dynamic_cast<Thruster*>(WorldController::instance->Parts().at(0));
    ASSERT_TRUE(t);
    // The script saw only the setting's number; this checks that loading also applied it to the
    // part's transform.
    EXPECT_FLOAT_EQ(t->transform().localScale().x, 2) << "the size is applied again";
    // A switch still bound to an earlier record would ignore changes to the loaded setting, so the
    // objects themselves are compared.
    EXPECT_EQ(t->powerSwitch->GetData(), t->partData->GetSetting("Control Switch"))
        << "the switch is bound to the loaded setting";
}

}  // namespace
}  // namespace bw
