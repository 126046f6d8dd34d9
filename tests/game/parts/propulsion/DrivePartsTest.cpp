// The powered parts as the library builds them, against what they must do to a machine: an
// engine turns the part its belt is drawn to by its torque over that part's inertia and its belt
// snaps when stretched too far; a rocket latches, burns for its burn time at 30 times its mass,
// is then spent and lets go of the machine when told to.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Object.h"
#include "game/logic/Antenna.h"
#include "game/logic/Switch.h"
#include "game/parts/propulsion/Engine.h"
#include "game/parts/propulsion/Rocket.h"
#include "game/parts/propulsion/SteerToward.h"
#include "tests/game/parts/propulsion/PropulsionFixture.h"

namespace bw {
namespace {

// Ids as CreatePart and Make take them; kEngine and kRocket must go with the classes Engine and
// Rocket.
constexpr int kWheel = 19, kBeam = 0, kEngine = 27, kRocket = 30;
// Turns the rad/s that torque over inertia gives into the degrees per second that the bodies
// report.
constexpr float kRadToDeg = 180 / std::numbers::pi_v<float>;

using test::PropulsionFixture;

// Each test calls Rig before anything else, since both pointers start null and Switches writes
// through the engine. The switches are settings in the engine's record, so they take effect at the
// next step.
class EngineTest : public PropulsionFixture {
protected:
    /// An engine with its pulley 2 units left of a free wheel, high above the ground in a world
    /// without air, belted to it.
    void Rig() {
        world->AirDrag = 0;
        wheel = world->CreatePart(kWheel, {0, 500, 0});
        // The pulley sits 1 unit right of the engine's centre, at x = -2, which makes the belt to
        // the wheel's hub 2 long.
        engine = Make<Engine>(kEngine, {-3, 500, 0});
        ASSERT_TRUE(wheel && engine);
        // Draws the belt, which also writes the wheel's pid into the "Control Wheel" setting.
        engine->PartSelected(wheel);
    }
    void Switches(float forward, float reverse, float brake) {
        Get(engine, "Forward Control Switch")->Value = forward;
        Get(engine, "Reverse Control Switch")->Value = reverse;
        Get(engine, "Brake Control Switch")->Value = brake;
    }
    Part* wheel = nullptr;
    Engine* engine = nullptr;
};

TEST_F(EngineTest, TurnsTheDrivenPartByItsTorqueOverTheInertiaAndTheBrakeStopsIt) {
    Rig();
    EXPECT_EQ(Get(engine, "Control Wheel")->IndexValue, wheel->partData->pid);
    ASSERT_EQ(engine->partSwitches.size(), 3u);
    EXPECT_EQ(engine->brakeSwitch->GetData(), Get(engine, "Brake Control Switch"));
    float power = 80;
    Get(engine, "Engine Power")->Value = power;
    Play();
    struct Case {
        float forward, reverse;
        // Forward drives the wheel clockwise, hence -power. Both switches on cancel out to no
        // torque.
        float torque;  // counter-clockwise positive
    } cases[] = {{1, 0, -power}, {0, 1, power}, {1, 1, 0}, {0, 0, 0}};
    for (const Case& c : cases) {
        // The wheel is stopped before each case, so its speed afterwards comes from that case
        // alone.
        Body(wheel).SetAngularVelocity(0);
        Switches(c.forward, c.reverse, 0);
        Steps(30);
        float seconds = 30 * dt();
        // With a power of 80 and an inertia of 4 the wheel would gain 20 rad/s, or about 1146
        // degrees/s, every second.
        float expected = c.torque / Body(wheel).inertia() * seconds * kRadToDeg;
        // The 0.01 gives the cases that expect 0 a tolerance, which 2% of nothing would not.
        EXPECT_NEAR(Body(wheel).angularVelocity(), expected, std::abs(expected) * 0.02f + 0.01f)
            << c.forward << " " << c.reverse;
        EXPECT_FLOAT_EQ(engine->torque, c.torque);
    }
    // The brake holds the wheel against the torque.
    Switches(1, 0, 1);
    Steps(10);
    // Compared exactly: a braked wheel stands still, though forward is still switched on.
    EXPECT_EQ(Body(wheel).angularVelocity(), 0);
    EXPECT_EQ(Body(engine).angularVelocity(), 0) << "the engine itself is not turned";
}

TEST_F(EngineTest, TheBeltShowsRunsAndSnapsWhenStretchedBeyondItsReach) {
    Rig();
    Switches(1, 0, 0);
    // The world has not been started yet, so the belt must be placed and scrolled without physics
    // running.
    Steps(2);
    EXPECT_TRUE(engine->BeltShown()) << "drawn while paused too";
    // The belt's far end must lie on the wheel's hub, at (0, 500).
    Vector3 end = engine->beltTx_EffectorSide->transform.position();
    EXPECT_NEAR(end.x, 0, 1e-3f);
    EXPECT_NEAR(end.y, 500, 1e-3f);
    // The middle piece is stretched along its z to the belt's length, from -2 to 0.
    EXPECT_NEAR(engine->beltTx_Middle->transform.localScale().z, 2, 1e-3f) << "pulley to hub";
    float offset =
        engine->beltTx_Middle->GetComponent<MeshRenderer>()->sharedMaterial->mainTextureOffset.y;
    EXPECT_GT(offset, 0) << "the belt runs forward";

    Play();
    Body(wheel).SetPosition({7.5f, 500});  // 9.5 from the pulley: past the 8 a belt reaches
    Steps(2);
    // -1 stands for no part, so the snap is kept in the record and not just in the drawing.
    EXPECT_EQ(Get(engine, "Control Wheel")->IndexValue, -1);
    EXPECT_FALSE(engine->BeltShown());
    // Read after the snap; a drive still at work would change it over the next ten steps.
    float spin = Body(wheel).angularVelocity();
    Steps(10);
    EXPECT_FLOAT_EQ(Body(wheel).angularVelocity(), spin) << "a snapped belt drives nothing";
}

TEST_F(EngineTest, ADrivenPartThatIsGoneOrTheEngineItselfIsDrivenByNothing) {
    Rig();
    // Forward stays on throughout, so a torque of 0 below cannot be put down to the switch.
    Switches(1, 0, 0);
    engine->PartSelected(engine);
    EXPECT_EQ(Get(engine, "Control Wheel")->IndexValue, -1) << "an engine cannot drive itself";
    // Written straight into the setting, past PartSelected, as a record naming a missing wheel
    // would have it.
    Get(engine, "Control Wheel")->IndexValue = 123456789;  // a part no longer there
    Play();
    Steps(5);
    EXPECT_EQ(engine->torque, 0);
    // The unmatched id is not reset to -1, unlike a snapped belt's.
    EXPECT_EQ(Get(engine, "Control Wheel")->IndexValue, 123456789) << "kept until changed";
}

TEST_F(EngineTest, ARecordWithoutABrakeGetsTheTemplatesAndTheBeltComesBack) {
    Rig();
    // Copied while the belt is still on, so the record holds the wheel's pid. Copied after the
    // detaching below, it would have nothing to re-attach.
    auto record = engine->partData->Copy();
    auto& s = record->partSettings;
    // remove_if only moves the kept settings to the front; erase then cuts off what is left at the
    // end.
    s.erase(std::remove_if(s.begin(), s.end(),
                           [](auto& x) { return x->SettingName == "Brake Control Switch"; }),
            s.end());
    // Detached first, so that a belt found after the restore can have come from nowhere but the
    // record.
    engine->PartSelected(nullptr);
    engine->RestoreFromData(record);
    // Fetched after the restore, since the record had no such setting until then.
    auto brake = Get(engine, "Brake Control Switch");
    ASSERT_TRUE(brake);
    EXPECT_EQ(brake->Value, 0);
    // The switch must hold the very setting that the record now has, or pressing it would change
    // something the engine does not read.
    EXPECT_EQ(engine->brakeSwitch->GetData(), brake);
    EXPECT_EQ(engine->spinPart.get(), wheel) << "re-attached from the record's wheel";
    EXPECT_FLOAT_EQ(engine->transform().localScale().z, 1);
}

class RocketTest : public PropulsionFixture {};

TEST_F(RocketTest, LatchesBurnsAtThirtyTimesItsMassForItsBurnTimeThenIsSpent) {
    world->AirDrag = 0;
    auto* r = Make<Rocket>(kRocket, {0, 300, 0});
    ASSERT_TRUE(r);
    ASSERT_EQ(r->partAntennas.size(), 1u);
    // Short enough for the 43 steps run below to use it up, and long enough to be still burning
    // after the first 13.
    Get(r, "Burn Time")->Value = 0.5f;
    Play();
    Get(r, "Control Switch")->Value = 1;
    // One step with the switch on is enough to set "Ignited"; from then on the burn no longer
    // depends on the switch.
    Steps(1);
    Get(r, "Control Switch")->Value = 0;  // lit once: it keeps burning
    EXPECT_EQ(Get(r, "Ignited")->Value, 1);
    float g = world->environmentDatas.at(world->EnvironmentId).Gravity;
    // Taken once the rocket burns, so the 12 steps measured are all under thrust.
    float v0 = Body(r).velocity().y;
    Steps(12);
    // Thrust grows with mass, so mass drops out and the acceleration is kThrustPerMass - g for a
    // rocket of any size.
    EXPECT_NEAR(Body(r).velocity().y - v0, (Rocket::kThrustPerMass - g) * 12 * dt(), 0.1f);
    // The plain 30 pins the number itself; a changed kThrustPerMass would still pass the check
    // above.
    EXPECT_NEAR(r->pushed.y, Body(r).mass() * 30, 1e-3f);
    EXPECT_TRUE(r->flameObj->activeSelf());
    EXPECT_FALSE(r->partAntennas[0]->sendOn);
    // The gauge's height is the fuel left. The bounds are wide, as they need to show just that it
    // is partly used.
    float fuel = r->fuelLevelTx->transform.localScale().y;
    EXPECT_GT(fuel, 0.2f);
    EXPECT_LT(fuel, 0.9f);
    Steps(30);
    EXPECT_EQ(Get(r, "Spent")->Value, 1);
    // This setting counts up: it holds the time burned so far, and the rocket is spent once that
    // reaches the burn time.
    EXPECT_GE(Get(r, "Burn Left")->Value, 0.5f);
    EXPECT_EQ(r->pushed.magnitude(), 0);
    EXPECT_FALSE(r->flameObj->activeSelf());
    EXPECT_TRUE(r->partAntennas[0]->sendOn) << "its antenna says it is spent";
    EXPECT_TRUE(r->sendSignalMesh->activeSelf());
    EXPECT_EQ(r->fuelLevelTx->transform.localScale().y, 0);
    // Lit again, a spent rocket stays spent.
    Get(r, "Control Switch")->Value = 1;
    Steps(3);
    EXPECT_EQ(r->pushed.magnitude(), 0);
}

TEST_F(RocketTest, SpentLetsGoOfTheMachineOnlyWhenToldTo) {
    struct Case {
        float burnTime;
        bool kill, released;
        // Whether the case is played and lit. The rows with a burn time of 0 stay paused and must
        // be spent after a single step.
        bool play;
    } cases[] = {{0, true, true, false},  // no burn: spent at once, even paused
                 {0, false, false, false},
                 {0.2f, true, true, true}};
    float x = 0;
    for (const Case& c : cases) {
        // Earlier rockets and beams stay in the world, so each pair is built 20 units along.
        x += 20;
        Part* beam = world->CreatePart(kBeam, {x, 400, 0});
        auto* r = Make<Rocket>(kRocket, {x + 1.5f, 400, 0});
        ASSERT_TRUE(beam && r);
        Get(r, "Burn Time")->Value = c.burnTime;
        Get(r, "Kill Joints On Empty")->Value = c.kill ? 1 : 0;
        // The joint is made at a point where the beam and the rocket overlap.
        ASSERT_TRUE(Join({x + 1.6f, 400}));
        ASSERT_EQ(r->connectedJoints.size(), 1u);
        if (c.play) {
            Play();
            Get(r, "Control Switch")->Value = 1;
        }
        // Twenty steps must outlast the burn time of 0.2.
        Steps(c.play ? 20 : 1);
        EXPECT_EQ(Get(r, "Spent")->Value, 1) << c.burnTime;
        // Letting go has to clear the joint from both parts' lists; the beam's is checked below.
        EXPECT_EQ(r->connectedJoints.empty(), c.released) << c.burnTime << " " << c.kill;
        EXPECT_EQ(r->deployed, c.released);
        EXPECT_EQ(beam->connectedJoints.empty(), c.released);
        Pause();
    }
}

TEST_F(RocketTest, DeployPushesAtTheRocketItselfFarFromTheOrigin) {
    // Pushed at a point near the world's origin, a rocket 5000 units away would be spun hard.
    world->AirDrag = 0;
    Part* beam = world->CreatePart(kBeam, {5000, 400, 0});
    auto* r = Make<Rocket>(kRocket, {5001.5f, 400, 0});
    ASSERT_TRUE(beam && r);
    ASSERT_TRUE(Join({5001.6f, 400}));
    Play();
    // Called directly, with the rocket never lit, so no thrust mixes with the push of letting go.
    r->Deploy();
    Steps(1);
    EXPECT_TRUE(r->connectedJoints.empty());
    float m = Body(r).mass();
    // Force ≤ ~10.4 m over one step at an arm of at most ~0.2: a turn of a few degrees/s at most.
    EXPECT_LT(std::abs(Body(r).angularVelocity()), 60) << "mass " << m;
    EXPECT_LT(Body(r).velocity().y, 0) << "pushed back along its axis";
}

TEST(SteerToward, TakesTheShorterArcAShareAtATime) {
    struct Case {
        // dt is the share of the arc to take, held to at most 1: 5 still ends at 90. From 350 to
        // 10 the short way is +20, so half of it gives 360. The result is not wrapped, and 720 to
        // 0 is no turn at all.
        float current, target, dt, expected;
    } cases[] = {{0, -30, 0.5f, -15}, {720, 0, 0.5f, 720}, {350, 10, 0.5f, 360},
                 {10, 350, 1, -10},   {0, 90, 0, 0},       {0, 90, 5, 90}};
    for (const Case& c : cases)
        EXPECT_NEAR(SteerToward(c.current, c.target, c.dt), c.expected, 1e-3f)
            << c.current << " → " << c.target;
}

TEST_F(RocketTest, TurnsTowardItsTargetAngleOnlyWhileBurningWithItsSwitchOn) {
    world->AirDrag = 0;
    auto* r = Make<Rocket>(kRocket, {0, 300, 0});
    ASSERT_TRUE(r);
    Get(r, "Use Target Angle")->Value = 1;
    Get(r, "Target Angle")->Value = 30;  // the body turns toward −30°
    Play();
    Get(r, "Control Switch")->Value = 1;
    Steps(60);
    // Between -10 and -30.5: well on its way, but not past the target by more than half a degree.
    float turned = Body(r).rotation();
    EXPECT_LT(turned, -10);
    EXPECT_GT(turned, -30.5f);
    Get(r, "Control Switch")->Value = 0;  // still burning, no longer steered
    // Without this the rocket would coast on with the spin it has, and that would look like
    // steering.
    Body(r).SetAngularVelocity(0);
    Steps(10);
    EXPECT_NEAR(Body(r).rotation(), turned, 0.5f);
}

TEST_F(RocketTest, ItsStateLivesInItsRecord) {
    auto* r = Make<Rocket>(kRocket, {0, 300, 0});
    ASSERT_TRUE(r);
    // A copy is changed and then restored, so the rocket has to take its state from the record
    // given to it.
    auto record = r->partData->Copy();
    record->GetSetting("Spent")->Value = 1;
    // "Ignited" is set as well, so that being spent has to win over being lit.
    record->GetSetting("Ignited")->Value = 1;
    record->GetSetting("Burn Left")->Value = 5;
    r->RestoreFromData(record);
    Play();
    Steps(3);
    EXPECT_EQ(r->pushed.magnitude(), 0) << "a spent rocket stays spent when restored";
    EXPECT_TRUE(r->partAntennas[0]->sendOn);
    EXPECT_FALSE(r->flameObj->activeSelf());
}

}  // namespace
}  // namespace bw
