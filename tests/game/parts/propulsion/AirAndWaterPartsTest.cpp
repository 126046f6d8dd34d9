// The jet engine, fan, boat motor, parachute, impulse drive and the rocket's flame against what
// they must do: a jet accelerates a free body by F/m and a tilt turns it; a fan's wind pushes only
// what is on its blowing side, away from it; a boat motor pushes only in water; a parachute slows
// a fall to its terminal speed and folds when slow; a flame lights what can be lit.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/audio/AudioSource.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "game/logic/Switch.h"
#include "game/parts/common/Ignitable.h"
#include "game/parts/propulsion/BoatMotor.h"
#include "game/parts/propulsion/Fan.h"
#include "game/parts/propulsion/Flame.h"
#include "game/parts/propulsion/ImpulseDrive.h"
#include "game/parts/propulsion/JetEngine.h"
#include "game/parts/propulsion/Parachute.h"
#include "game/parts/propulsion/Rocket.h"
#include "game/parts/propulsion/Thruster.h"
#include "game/terrain/EnvironmentData.h"
#include "tests/game/parts/propulsion/PropulsionFixture.h"

namespace bw {
namespace {

// Each id must match the class handed to Make, as kJet does with JetEngine.
constexpr int kCrate = 14, kBeam = 0, kRocket = 30, kJet = 31, kFan = 32, kBoatMotor = 33,
              kParachute = 36, kImpulseDrive = 38;
// Torque over inertia gives radians per second, but the body's angular velocity is compared in
// degrees: 1 rad/s is about 57.3.
constexpr float kRadToDeg = 180 / std::numbers::pi_v<float>;

using test::PropulsionFixture;
class AirAndWaterPartsTest : public PropulsionFixture {
protected:
    // The fade is linear, so height picks how much air and gravity a test gets: 150 has all of it,
    // 225 has (250 - 225) / 50 = half, 1000 has none.
    AirAndWaterPartsTest() {
        // The air thins out from 200 up and is gone above 250.
        world->AtmosphereFadeOutStart = 200;
        world->AtmosphereFadeOutEnd = 250;
    }
    // Gravity is a positive downward pull, so callers subtract it from an upward push. The lookup
    // by at() throws on an unknown id instead of adding an empty environment.
    float Gravity() const { return world->environmentDatas.at(world->EnvironmentId).Gravity; }
};

TEST_F(AirAndWaterPartsTest, AJetAcceleratesAFreeBodyByItsForceAndATiltTurnsIt) {
    // The expected speed below has no drag term, so the air must not slow the jet.
    world->AirDrag = 0;
    auto* j = Make<JetEngine>(kJet, {0, 150, 0});
    ASSERT_TRUE(j);
    EXPECT_EQ(j->powerSwitch->GetData(), Get(j, "Control Switch"));
    Get(j, "Control Switch")->Value = 1;
    Steps(3);
    EXPECT_FALSE(j->flameObj->activeSelf()) << "no flame while paused";
    Play();
    // Taken after Play, so the comparison covers just the 30 steps that follow.
    float v0 = Body(j).velocity().y;
    float force = Get(j, "Rocket Force")->Value;
    Steps(30);
    // Net acceleration times time. With a force of 100, a mass of 2 and a gravity of 10 it would
    // be (50 - 10) * 30 * dt upward.
    float expected = (force / Body(j).mass() - Gravity()) * 30 * dt();
    // The fixed 0.05 keeps the tolerance from shrinking to nothing if push and weight nearly
    // cancel.
    EXPECT_NEAR(Body(j).velocity().y - v0, expected, std::abs(expected) * 0.03f + 0.05f);
    EXPECT_TRUE(j->flameObj->activeSelf());
    // The flame's length follows force over the largest force, with 1 added: a force of 49 out of
    // 100 gives a scale of 0.5.
    float share = (force + 1) / Get(j, "Rocket Force")->Max;
    EXPECT_NEAR(j->flameObj->transform.localScale().y, share, share * 0.25f);

    Get(j, "Control Switch")->Value = 0;
    Get(j, "Tilt Control")->Value = 1;
    // Any spin left from the flight would add to the turn measured next, so it starts from zero.
    Body(j).SetAngularVelocity(0);
    Steps(20);
    EXPECT_EQ(j->pushed.magnitude(), 0);
    // A tilt of +1 turns clockwise, hence the minus. It works with the jet switched off, so the
    // turn comes from the torque alone.
    float turn = -JetEngine::kTiltTorque / Body(j).inertia() * 20 * dt() * kRadToDeg;
    EXPECT_NEAR(Body(j).angularVelocity(), turn, std::abs(turn) * 0.03f);
    EXPECT_LT(j->flameObj->transform.localScale().y, share * 0.1f) << "dies down when off";
}

TEST_F(AirAndWaterPartsTest, AJetWhoseLargestForceIsNotPositivePushesWithoutAFlame) {
    auto* j = Make<JetEngine>(kJet, {0, 150, 0});
    ASSERT_TRUE(j);
    // The flame's length is a share of this Max, and at 0 there is no such share. The force's own
    // Value is untouched, so the push must still equal it.
    Get(j, "Rocket Force")->Max = 0;
    Get(j, "Control Switch")->Value = 1;
    Play();
    Steps(5);
    EXPECT_NEAR(j->pushed.y, Get(j, "Rocket Force")->Value, 1e-3f);
    EXPECT_FALSE(j->flameObj->activeSelf());
}

TEST_F(AirAndWaterPartsTest, AFansWindPushesOnlyWhatIsOnItsBlowingSideAwayFromIt) {
    // Far above the air: no gravity and no drag act on the crates.
    struct Case {
        float right, left;
        int pushedRight;  // the crate on the right: +1 pushed right, 0 not pushed
        int pushedLeft;   // the crate on the left: -1 pushed left, 0 not pushed
    } cases[] = {{1, 0, 1, 0}, {0, 1, 0, -1}, {1, 1, 0, 0}, {0, 0, 0, 0}};
    float x = 0;
    for (const Case& c : cases) {
        // Nothing from earlier cases is removed, so each fan and its crates stand 40 units further
        // on, out of the last fan's wind.
        x += 40;
        auto* fan = Make<Fan>(kFan, {x, 1000, 0});
        ASSERT_TRUE(fan);
        // Held in place, the fan keeps its distance to the crates while it blows.
        Get(fan, "Fixed Position")->Value = 1;
        Part* right = world->CreatePart(kCrate, {x + 2.5f, 1000, 0});
        Part* left = world->CreatePart(kCrate, {x - 2.5f, 1000, 0});
        Get(fan, "Control Switch Right")->Value = c.right;
        Get(fan, "Control Switch Left")->Value = c.left;
        Play();
        Steps(10);                 // not so long that the crate leaves the wind
        float seconds = 9 * dt();  // the area is met from the step after the switch
        // The wind is taken to push a crate with a force of 30. Both crates are the same part, so
        // one acceleration serves both sides.
        float a = 30 / Body(right).mass();
        // Two steps' worth of speed is allowed either way, as the wind may meet a crate a step
        // sooner or later.
        EXPECT_NEAR(Body(right).velocity().x, c.pushedRight * a * seconds, a * 2 * dt() + 1e-3f)
            << c.right << " " << c.left;
        EXPECT_NEAR(Body(left).velocity().x, c.pushedLeft * a * seconds, a * 2 * dt() + 1e-3f)
            << c.right << " " << c.left;
        EXPECT_NEAR(Body(right).velocity().y, 0, 1e-3f) << "the wind is level";
        // Right minus left: 1 and 0 give 1, 0 and 1 give -1, and equal switches give 0, which is
        // why both on blows nothing.
        EXPECT_EQ(fan->direction, static_cast<int>(c.right - c.left));
        // The next fan and crates are then built and switched while the world is paused, as the
        // first ones were.
        Pause();
    }
}

TEST_F(AirAndWaterPartsTest, ABoatMotorTurnsItsScrewAlwaysButPushesOnlyUnderWater) {
    auto* m = Make<BoatMotor>(kBoatMotor, {0, 300, 0});
    ASSERT_TRUE(m);
    ASSERT_EQ(m->partSwitches.size(), 2u);
    float power = Get(m, "Engine Power")->Value;
    struct Case {
        float forward, reverse;
        bool wet;
        // Both switches on cancel to 0, and a dry motor gives 0 whatever its switches say.
        float push;  // along the motor's right axis
    } cases[] = {{1, 0, true, power},
                 {0, 1, true, -power},
                 {1, 1, true, 0},
                 {1, 0, false, 0},
                 {0, 0, true, 0}};
    Play();
    for (const Case& c : cases) {
        // The motor starts at 300, so a level of 1000 puts it well under water and -10 leaves it
        // in the air.
        world->environmentDatas[world->EnvironmentId].waterLevel = c.wet ? 1000 : -10;
        Get(m, "Forward Control Switch")->Value = c.forward;
        Get(m, "Reverse Control Switch")->Value = c.reverse;
        // A copy from before the step; the screw has turned if the rotation afterwards differs
        // from it at all.
        Quaternion before = m->propTx->transform.localRotation();
        Steps(1);
        EXPECT_NEAR(m->pushed.x, c.push, 1e-3f) << c.forward << c.reverse << c.wet;
        bool turned = !(m->propTx->transform.localRotation() == before);
        // Unequal switches turn the screw, wet or dry. With 1 and 1, or 0 and 0, it must stand
        // still.
        EXPECT_EQ(turned, c.forward != c.reverse) << "the screw turns in air as well";
    }
}

TEST_F(AirAndWaterPartsTest, AnOpenParachuteFallsAtItsTerminalSpeed) {
    auto* p = Make<Parachute>(kParachute, {0, 150, 0});
    ASSERT_TRUE(p);
    Play();
    // The speed is given before the switch goes on, because a parachute folds when it is slow.
    Body(p).SetVelocity({0, -20});
    Get(p, "Control Switch")->Value = 1;
    // Long enough for the starting speed of 20 to die away, leaving the steady fall.
    Steps(120);
    ASSERT_TRUE(p->deployed);
    EXPECT_FLOAT_EQ(Body(p).drag(), Parachute::kOpenDrag);
    // Damping of 5 against gravity, with the small pull against the motion.
    float terminal = (Gravity() - 0.5f / Body(p).mass()) / Parachute::kOpenDrag;
    EXPECT_NEAR(Body(p).velocity().y, -terminal, terminal * 0.05f);
    EXPECT_NEAR(Body(p).velocity().x, 0, 1e-3f);
}

TEST_F(AirAndWaterPartsTest, AParachuteFoldsWhenSlowAndStaysFoldedForItsCooldown) {
    auto* p = Make<Parachute>(kParachute, {0, 150, 0});
    ASSERT_TRUE(p);
    Play();
    Body(p).SetVelocity({0, -10});
    // This goes through the switch itself and not the setting's Value, so the switch and its
    // record are tested together.
    p->deploySwitch->HitSwitch();
    Steps(2);
    EXPECT_TRUE(p->deployed);
    Body(p).SetVelocity({0, 0.5f});  // (nearly) at rest
    Steps(1);
    EXPECT_FALSE(p->deployed);
    EXPECT_EQ(Get(p, "Control Switch")->Value, 0) << "its switch turns itself off";
    EXPECT_FALSE(p->deploySwitch->shownOn());
    // The cooldown started within the single step just run, so at most one dt can be gone from it.
    EXPECT_NEAR(p->deployCooldown, Parachute::kCooldown, dt());
    // At 150 the air is still at full strength, so the drag is the world's own value, unscaled.
    EXPECT_FLOAT_EQ(Body(p).drag(), world->AirDrag) << "folded: the air acts as on any part";

    p->deploySwitch->HitSwitch();  // pressed again at once, and falling fast
    Body(p).SetVelocity({0, -10});
    Steps(60);
    EXPECT_FALSE(p->deployed) << "within its cooldown it stays folded";
    // The speed is set again so that slowness cannot be what keeps it folded.
    Body(p).SetVelocity({0, -10});
    // The cast drops any part of a step. These steps and the 60 before must together outlast
    // kCooldown.
    Steps(static_cast<int>(2.2f / dt()));
    EXPECT_TRUE(p->deployed) << "after it, the switch still on, it opens";
    // Frames are run here so that the drawn canopy has time to reach its full scale.
    app.RunFrames(30);
    EXPECT_TRUE(p->canopy->activeSelf());
    EXPECT_NEAR(p->canopy->transform.localScale().y, 1, 1e-3f) << "the canopy shows open";
}

TEST_F(AirAndWaterPartsTest, AnImpulseDriveHasOnlyWhatEveryPartHas) {
    // Midway between 200 and 250, so both gravity and drag must be halved. One step hardly changes
    // the height, which the tolerances cover.
    auto* d = Make<ImpulseDrive>(kImpulseDrive, {0, 225, 0});
    ASSERT_TRUE(d);
    Play();
    Steps(1);
    EXPECT_NEAR(Body(d).gravityScale(), 0.5f, 0.02f) << "half way into the thin air";
    EXPECT_NEAR(Body(d).drag(), world->AirDrag * 0.5f, 0.002f);
}

/// Something a flame can light.
class Fuse : public Component, public Ignitable {
public:
    // Counts calls instead of setting a flag, so a flame that lit the same thing at every step
    // would show.
    void IgniteBomb() override { ++lit; }
    int lit = 0;
};

TEST_F(AirAndWaterPartsTest, ARocketsFlameLightsWhatItTouchesAndNothingElse) {
    world->AirDrag = 0;
    auto* r = Make<Rocket>(kRocket, {0, 20, 0});
    ASSERT_TRUE(r);
    // Fixed, the rocket cannot lift its flame off the blocks below.
    Get(r, "Fixed Position")->Value = 1;
    // Puts a small static block 1.3 below the rocket's centre, at the given x. It returns the
    // fuse, or null for a plain block.
    auto place = [&](const char* name, float x, bool fuse) {
        Object* o = app.scene->CreateObject(name);
        o->transform.SetPosition({x, 20 - 1.3f, 0});
        o->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Static);
        o->AddComponent<BoxCollider2D>()->SetSize({0.3f, 0.3f});
        return fuse ? o->AddComponent<Fuse>() : nullptr;
    };
    Fuse* under = place("Under", 0, true);
    Fuse* aside = place("Aside", 3, true);
    // It overlaps the block at x = 0 and so lies in the flame too, but has no Ignitable for the
    // flame to light.
    place("Plain", 0.1f, false);
    Play();
    Steps(3);
    EXPECT_EQ(under->lit, 0) << "no flame before it is lit";
    Get(r, "Control Switch")->Value = 1;
    Steps(5);
    // Exactly 1 after five steps: touching the flame lights a thing once, not once a step.
    EXPECT_EQ(under->lit, 1);
    EXPECT_EQ(aside->lit, 0);
    EXPECT_EQ(r->flameObj->GetComponent<Flame>()->lit, 1) << "the plain block is not lit";
}

TEST_F(AirAndWaterPartsTest, PushingPartsSoundOnlyWhilePushingInPlay) {
    auto* t = Make<Thruster>(29, {0, 150, 0});
    auto* j = Make<JetEngine>(kJet, {10, 150, 0});
    auto* r = Make<Rocket>(kRocket, {20, 150, 0});
    ASSERT_TRUE(t && j && r);
    // The casts give the braced list one element type; three different pointer types would not
    // compile here.
    for (Part* p : {static_cast<Part*>(t), static_cast<Part*>(j), static_cast<Part*>(r)})
        Get(p, "Control Switch")->Value = 1;
    Steps(2);
    EXPECT_FALSE(t->sound->isPlaying()) << "silent while paused";
    EXPECT_FALSE(j->sound->isPlaying());
    EXPECT_FALSE(r->sound->isPlaying());
    Play();
    Steps(2);
    EXPECT_TRUE(t->sound->isPlaying());
    EXPECT_TRUE(j->sound->isPlaying());
    EXPECT_TRUE(r->sound->isPlaying());
    EXPECT_GT(t->sound->volume, 0);
    // The rocket's switch stays at 1; the thruster and the jet are the ones that must fall silent.
    Get(t, "Control Switch")->Value = 0;
    Get(j, "Control Switch")->Value = 0;
    Steps(2);
    EXPECT_FALSE(t->sound->isPlaying()) << "quiet once off";
    EXPECT_FALSE(j->sound->isPlaying());
    EXPECT_TRUE(r->sound->isPlaying()) << "a lit rocket burns on";
}

}  // namespace
}  // namespace bw
