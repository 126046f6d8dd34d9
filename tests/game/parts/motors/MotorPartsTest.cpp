// The motor parts as the library builds them: a motor controller driving and releasing the
// joints it names, a sliding motor stopping at its rail's ends, a piston and springs following
// their settings, a tilt motor's torque, a slider controller writing its targets, and the verbs
// that set their lists.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/App.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics2d/HingeJoint2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics2d/SliderJoint2D.h"
#include "engine/physics2d/SpringJoint2D.h"
#include "engine/platform/Log.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "game/core/WorldController.h"
#include "game/joints/JointSystem.h"
#include "game/logic/Antenna.h"
#include "game/logic/FloatHandle.h"
#include "game/logic/Switch.h"
#include "game/parts/motors/DynamicSpring.h"
#include "game/parts/motors/MotorController.h"
#include "game/parts/motors/MotorJoints.h"
#include "game/parts/motors/Piston.h"
#include "game/parts/motors/SignalMotorPart.h"
#include "game/parts/motors/SliderController.h"
#include "game/parts/motors/SlidingMotor.h"
#include "game/parts/motors/Spring.h"
#include "game/parts/motors/TiltMotor.h"
#include "game/records/PartSetting.h"
#include "tests/game/parts/propulsion/PropulsionFixture.h"
#include "tests/support/GameHarness.h"
#include "tests/support/Scenarios.h"

namespace bw {
namespace {

// Places motor parts, writes their settings, runs fixed steps and compares the joints they drive
// with the expected speeds, limits and spring values. Parts that act on others find them through
// identifier lists kept in their settings; the tests fill those lists directly, through the parts'
// own methods, through Lua verbs or by a dragged wire. A part then turns the identifiers into live
// targets in its steps, and several tests check that the two stay apart: a target that is gone
// drops out of the live list while its stored entry remains. Many tests never call Play, because
// the settings reach the joints while editing too; Play is needed where bodies must really move or
// sounds be heard.
constexpr int kController = 39, kSliding = 40, kPiston = 41, kDynamicSpring = 42, kSpring = 43,
              kTilt = 44, kSlider = 45, kSignalMotor = 46, kCrate = 14;
// High enough to be clear of the ground and its lakes, low enough for full gravity and air.
constexpr float kAir = 120;

// The family fixture: the game headless, parts placed with Make, Play, Get.
class MotorPartsTest : public test::PropulsionFixture {
protected:
    // Its own folders: a project saved by one test is not in the way of the next run.
    MotorPartsTest() : PropulsionFixture(test::GameHarness::Options{.ownDataFolder = true}) {}
    // Assigns the stored value as it is, with no clamping here. The piston cases rely on this to
    // hand in a NaN and numbers out of range.
    static void Set(Part* p, const char* name, float v) {
        p->partData->GetSetting(name)->Value = v;
    }
    /// Runs console code; fails the test with the Lua error.
    void Lua(const std::string& code) {
        Status s = game.Run(code);
        // A fatal check inside a helper leaves only the helper, so the calling test is marked as
        // failed but runs on.
        ASSERT_TRUE(s) << s.error << "\n" << code;
    }
    /// The cart's two wheel joints, with the beam held in the air.
    std::vector<std::shared_ptr<JointData>> HeldCart(test::Cart& cart) {
        // The cart goes out through the parameter and its joint records through the return value.
        // The list is a copy of shared pointers, so a test can still read a record after its wheel
        // is destroyed.
        cart = test::AddCart(game, {0, kAir});
        EXPECT_TRUE(cart.ok());
        // A fatal check cannot be used in a function that returns a value, so a failed cart gives
        // an empty list, and the callers' ASSERT on two joints stops the test.
        if (!cart.ok()) return {};
        Set(cart.beam, "Fixed Position", 1);
        Set(cart.beam, "Fixed Rotation", 1);
        return world->jointsDataList;
    }
    // One joint record can stand for several hinges, so the tests go through all of them and do
    // not look at the first alone.
    static std::vector<HingeJoint2D*> Hinges(const JointData& j) {
        return JointSystem::Get()->GetAllHingeJoints(j);
    }
    // Writes the identifiers as a Lua table. Identifiers 12 and 15 give {12,15,}, where the comma
    // at the end is valid Lua, and no joints give {}.
    static std::string Ids(const std::vector<std::shared_ptr<JointData>>& joints) {
        std::string out = "{";
        for (auto& j : joints) out += std::to_string(j->joint_id) + ",";
        return out + "}";
    }
};

// Each speed is checked twice, in the joint's record and on the physics hinge, because the
// controller has to write the one and have it reach the other.
TEST_F(MotorPartsTest, AMotorControllerDrivesItsJointsAndASpeedChangeHoldsFromTheNextStep) {
    test::Cart cart;
    auto joints = HeldCart(cart);
    ASSERT_EQ(joints.size(), 2u);
    auto* mc = Make<MotorController>(kController, {0, kAir + 4, 0});
    ASSERT_TRUE(mc);
    // Compares the pointers: the switch on the part and the named setting must be one object, or a
    // tap would change something the controller does not read.
    EXPECT_EQ(mc->ourSwitch->GetData(), Get(mc, "Control Switch"));
    Lua("assert(set_list(" + std::to_string(mc->partData->pid) + ", 'Select Motors', " +
        Ids(joints) + "))");
    Set(mc, "Control Switch", 1);
    Play();
    game.FixedSteps(2);
    ASSERT_EQ(mc->ourJoints.size(), 2u);
    for (auto& j : joints) {
        EXPECT_TRUE(j->_useMotor);
        EXPECT_FLOAT_EQ(j->_motorSpeed, 300);
        for (HingeJoint2D* h : Hinges(*j)) {
            ASSERT_TRUE(h);
            EXPECT_TRUE(h->useMotor());
        }
    }
    Set(mc, "Motor Speed", -450);
    // A single step on purpose, since the new speed may not take longer than that to arrive.
    game.FixedSteps(1);
    for (auto& j : joints) {
        EXPECT_FLOAT_EQ(j->_motorSpeed, -450) << "the step after the change";
        for (HingeJoint2D* h : Hinges(*j)) EXPECT_FLOAT_EQ(h->motor().motorSpeed, -450);
    }
}

// A controller that is off must let go once and then stay out of the way. The releases counter
// tells one letting go from one repeated in each step.
TEST_F(MotorPartsTest, SwitchingAMotorControllerOffReleasesEachMotorOnceAndThenLeavesItAlone) {
    test::Cart cart;
    auto joints = HeldCart(cart);
    ASSERT_EQ(joints.size(), 2u);
    auto* mc = Make<MotorController>(kController, {0, kAir + 4, 0});
    Get(mc, "Select Motors")->indexListPrimary = {joints[0]->joint_id, joints[1]->joint_id};
    Set(mc, "Control Switch", 1);
    game.FixedSteps(3);
    EXPECT_EQ(mc->releases, 0);
    Set(mc, "Control Switch", 0);
    game.FixedSteps(1);
    EXPECT_EQ(mc->releases, 2) << "each of the two joints, once";
    for (auto& j : joints) EXPECT_FALSE(j->_useMotor);
    // A motor switched on by hand while the controller stays off keeps turning.
    joints[0]->_useMotor = true;
    // Changing the record alone does not reach the hinge; this call passes it on, as the last
    // check on the hinge needs.
    JointSystem::Get()->SettingsChanged(*joints[0]);
    game.FixedSteps(5);
    // Releasing both joints again in each of the five steps would have brought the count to 12.
    EXPECT_EQ(mc->releases, 2);
    EXPECT_TRUE(joints[0]->_useMotor);
    EXPECT_TRUE(Hinges(*joints[0]).at(0)->useMotor());
}

// The live list has to follow the stored one in three cases: an entry replaced, an entry no joint
// answers to, and a joint that disappears. Comparing only the lengths would miss the first.
TEST_F(MotorPartsTest, AJointTakenOffTheListWhileDrivenStopsAndAGoneJointIsDropped) {
    test::Cart cart;
    auto joints = HeldCart(cart);
    ASSERT_EQ(joints.size(), 2u);
    auto* mc = Make<MotorController>(kController, {0, kAir + 4, 0});
    std::string pid = std::to_string(mc->partData->pid);
    Lua("set_list(" + pid + ", 'Select Motors', " + Ids(joints) + ")");
    Set(mc, "Control Switch", 1);
    game.FixedSteps(2);
    // The same count of identifiers, one of them another: the list is read again.
    Lua("set_list(" + pid + ", 'Select Motors', {" + std::to_string(joints[1]->joint_id) +
        ", 123456789})");
    game.FixedSteps(2);
    // Dropping a joint from the list must also stop its motor, since after that the controller no
    // longer touches it and nothing else would switch it off.
    EXPECT_FALSE(joints[0]->_useMotor) << "no longer listed";
    EXPECT_TRUE(joints[1]->_useMotor);
    EXPECT_EQ(mc->ourJoints.size(), 1u) << "an identifier no joint has is ignored";
    // The driven joint goes with its wheel.
    cart.wheelB->DoDestroy();
    // Frames finish the destruction first, and the fixed step after them is where the controller
    // looks at its joints again. The list can only become empty if wheel B belongs to joints[1],
    // the one still listed.
    game.Frames(2);
    game.FixedSteps(1);
    EXPECT_TRUE(mc->ourJoints.empty());
}

// Drives the carriage to the upper stop, a little way back, and then to the lower one. Antenna 1
// belongs to the upper end and antenna 0 to the lower.
TEST_F(MotorPartsTest, ASlidingMotorStopsAtEachEndWithThatEndsAntennaOn) {
    auto* sm = Make<SlidingMotor>(kSliding, {0, kAir, 0});
    ASSERT_TRUE(sm);
    ASSERT_EQ(sm->partAntennas.size(), 2u);
    ASSERT_EQ(sm->partSwitches.size(), 2u);
    EXPECT_EQ(sm->speedHandle->setting, Get(sm, "Motor Speed"));
    Set(sm, "Fixed Position", 1);
    Set(sm, "Fixed Rotation", 1);
    Set(sm, "Motor Speed", 4);
    Play();
    Set(sm, "Motor Right", 1);
    game.FixedSteps(60);
    // The end is read from the joint, so the test holds for whatever rail length the part is built
    // with.
    const float upper = sm->sliderJoint2D->limits().max;
    EXPECT_NEAR(sm->SlidePosition(), upper, 0.011f);
    EXPECT_TRUE(sm->partAntennas[1]->sendOn) << "at the upper stop";
    EXPECT_FALSE(sm->partAntennas[0]->sendOn);
    // The right switch is still on here, so it is the stop that brings the motor speed to zero.
    EXPECT_EQ(sm->sliderJoint2D->motor().motorSpeed, 0) << "it does not push into its stop";
    // Driven left from there: the signal goes once it is clear of the stop.
    Set(sm, "Motor Right", 0);
    Set(sm, "Motor Left", 1);
    // Three steps are enough to leave the 0.01 zone at the stop but far too few to cross the rail,
    // so the antenna is checked just after the carriage comes clear.
    game.FixedSteps(3);
    EXPECT_LT(sm->SlidePosition(), upper - 0.01f);
    EXPECT_FALSE(sm->partAntennas[1]->sendOn);
    EXPECT_FLOAT_EQ(sm->sliderJoint2D->motor().motorSpeed, -4);
    game.FixedSteps(80);
    EXPECT_NEAR(sm->SlidePosition(), sm->sliderJoint2D->limits().min, 0.011f);
    EXPECT_TRUE(sm->partAntennas[0]->sendOn);
}

// Off and held are different states. With both switches off the motor is disabled and the carriage
// slides freely; with both on it runs at speed 0 and so brakes. A switch at 0.5 counts as off.
TEST_F(MotorPartsTest, BothSlidingMotorSwitchesHoldTheCarriage) {
    struct Case {
        float right, left;
        bool motor;
        float speed;
    } cases[] = {
        {0, 0, false, 0}, {1, 0, true, 3}, {0, 1, true, -3}, {1, 1, true, 0}, {0.5f, 0, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.right << " " << c.left);
        auto* sm = Make<SlidingMotor>(kSliding, {0, kAir, 0});
        Set(sm, "Motor Speed", 3);
        Set(sm, "Motor Right", c.right);
        Set(sm, "Motor Left", c.left);
        game.FixedSteps(1);
        EXPECT_EQ(sm->sliderJoint2D->useMotor(), c.motor);
        EXPECT_FLOAT_EQ(sm->sliderJoint2D->motor().motorSpeed, c.speed);
        // Each row builds a new motor at the same place, so the old one has to be gone, with a
        // frame to finish that, before the next is made.
        sm->DoDestroy();
        game.Frames(1);
    }
}

// Damping is 1 minus bounciness, so 0.2 gives 0.8, and 1.5 would give -0.5 but is held at 0.
// Switched off, the spring's length goes to the shortest, 0.2, while the slider's upper limit
// stays at the set distance of 3.
TEST_F(MotorPartsTest, APistonsSpringFollowsItsSwitchDistancePowerAndBounciness) {
    auto* p = Make<Piston>(kPiston, {0, kAir, 0});
    ASSERT_TRUE(p);
    EXPECT_EQ(p->distanceHandle->setting, Get(p, "Piston Distance"));
    EXPECT_EQ(p->powerHandle->setting, Get(p, "Piston Power"));
    EXPECT_EQ(p->bouncinessHandle->setting, Get(p, "Piston Bounciness"));
    struct Case {
        float on, distance, power, bounce;
        float wantDistance, wantUpper, wantPower, wantDamping;
    } cases[] = {
        {0, 3, 5, 0.2f, 0.2f, 3, 5, 0.8f},
        {1, 3, 5, 0.2f, 3, 3, 5, 0.8f},
        {1, 2.5f, 9, 1, 2.5f, 2.5f, 9, 0},  // bounciness 1: no damping at all
        {1, 2, 5, 0, 2, 2, 5, 1},
        // Below the shortest length the piston holds at it, the limits staying in order.
        {1, 0.05f, 5, 0.2f, 0.2f, 0.2f, 5, 0.8f},
        {1, std::numeric_limits<float>::quiet_NaN(), 5, 0.2f, 0.2f, 0.2f, 5, 0.8f},
        // Out of range from a file: never a negative damping or frequency.
        {1, 2, -3, 1.5f, 2, 2, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.on << " " << c.distance << " " << c.bounce);
        Set(p, "Control Switch", c.on);
        Set(p, "Piston Distance", c.distance);
        Set(p, "Piston Power", c.power);
        Set(p, "Piston Bounciness", c.bounce);
        game.FixedSteps(1);
        // The limits after the first step are kept to compare with those after the second, which
        // shows that they settle at once and do not creep.
        auto limits = p->sliderJoint->limits();
        game.FixedSteps(1);
        EXPECT_FLOAT_EQ(p->pistonJoint->distance(), c.wantDistance);
        EXPECT_FLOAT_EQ(p->pistonJoint->frequency(), c.wantPower);
        EXPECT_FLOAT_EQ(p->pistonJoint->dampingRatio(), c.wantDamping);
        // The lower limit is the same in every row, whatever the distance, so an upper limit below
        // it would put the two out of order.
        EXPECT_FLOAT_EQ(p->sliderJoint->limits().min, Piston::kRetracted);
        EXPECT_FLOAT_EQ(p->sliderJoint->limits().max, c.wantUpper);
        EXPECT_EQ(p->sliderJoint->limits().max, limits.max) << "the same from step to step";
    }
}

// Checks the piston under load, with the spring, the slider, the head and the drawn rod working
// together.
TEST_F(MotorPartsTest, APistonLiftsACrateToItsDistanceAndLetsItBackDown) {
    auto* p = Make<Piston>(kPiston, {0, kAir, 0});
    ASSERT_TRUE(p);
    Set(p, "Fixed Position", 1);
    Set(p, "Fixed Rotation", 1);
    Set(p, "Piston Distance", 3);
    Part* crate = world->CreatePart(kCrate, {0, kAir + 0.8f, 0});
    ASSERT_TRUE(crate);
    Play();
    game.FixedSteps(120);
    // The resting height is measured after the crate has settled, because it is dropped from
    // slightly above the head.
    const float rest = crate->partBodies[0]->position().y;
    Object* shaft = p->pistonShaftTx.get();
    EXPECT_NEAR(shaft->transform.localScale().y, Piston::kRetracted, 0.05f);
    Set(p, "Control Switch", 1);
    game.FixedSteps(240);
    // A spring carries it: the crate's weight takes a little off the stroke.
    const float stroke = 3 - Piston::kRetracted;
    const float lifted = crate->partBodies[0]->position().y - rest;
    // With the shortest length of 0.2 that the settings test expects, the stroke is 2.8, so the
    // crate has to rise by between 2.52 and 2.85.
    EXPECT_GT(lifted, stroke * 0.9f) << "lifted by the stroke";
    EXPECT_LT(lifted, stroke + 0.05f) << "never beyond its distance";
    EXPECT_NEAR(crate->partBodies[0]->position().x, 0, 0.05f) << "still on the head";
    // The rod is drawn by scaling it in y, so its scale must equal the distance from the base to
    // the head or a gap would show.
    const float extension = LocalDistance(*p, *p->pistonHead);
    EXPECT_NEAR(shaft->transform.localScale().y, extension, 0.02f) << "the rod reaches the head";
    Set(p, "Control Switch", 0);
    game.FixedSteps(240);
    EXPECT_NEAR(crate->partBodies[0]->position().y, rest, 0.1f);
}

TEST_F(MotorPartsTest, ADynamicSpringRestsAtItsDistanceAndHoldsAtItsShortest) {
    auto* s = Make<DynamicSpring>(kDynamicSpring, {0, kAir, 0});
    ASSERT_TRUE(s);
    struct Case {
        float distance, power, bounce, wantRest, wantDamping;
    } cases[] = {
        {1, 3, 0.5f, 1.5f, 0.5f}, {2.5f, 8, 1, 3, 0}, {-0.3f, 3, 0, DynamicSpring::kShortest, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        Set(s, "Spring Distance", c.distance);
        Set(s, "Spring Power", c.power);
        Set(s, "Spring Bounciness", c.bounce);
        game.FixedSteps(2);
        EXPECT_FLOAT_EQ(s->springJoint->distance(), c.wantRest);
        EXPECT_FLOAT_EQ(s->springJoint->frequency(), c.power);
        EXPECT_FLOAT_EQ(s->springJoint->dampingRatio(), c.wantDamping);
        EXPECT_FLOAT_EQ(s->sliderJoint->limits().min, DynamicSpring::kShortest);
        // The upper limit equals the rest length, so the spring can be pressed together but never
        // pulled out beyond it. In the last row both limits meet and the head cannot move.
        EXPECT_FLOAT_EQ(s->sliderJoint->limits().max, c.wantRest);
    }
    // Held by its base, the head settles at its rest length and the coil reaches it.
    Set(s, "Spring Distance", 1);
    // Power 3 and bounciness 0 remain from the last row, so the damping is 1 and the head settles
    // without bouncing.
    Set(s, "Fixed Position", 1);
    Set(s, "Fixed Rotation", 1);
    Play();
    game.FixedSteps(200);
    // Takes the first live state entry by its position, so the head's distance has to stay first
    // in that list.
    EXPECT_NEAR(s->LiveState().at(0).second, 1.5, 0.1);
    EXPECT_NEAR(s->springMeshTx->transform.localScale().y, 1.5f, 0.1f);
}

// This spring is passive, so its length can change only by a load. The test uses the weight of its
// own top plate for that.
TEST_F(MotorPartsTest, APlainSpringsCoilRunsFromPlateToPlate) {
    auto* s = Make<Spring>(kSpring, {0, kAir, 0});
    ASSERT_TRUE(s);
    game.FixedSteps(1);
    const float rest = s->CoilLength();
    EXPECT_NEAR(s->springMeshTransform->transform.localScale().y, rest, 1e-4f);
    // Hung by its bottom plate, the top's weight stretches it.
    s->transform().SetRotation(Quaternion::Euler({0, 0, 180}));
    // Fixed only after it has been turned over, so the bottom plate is held on top and the other
    // plate hangs from it.
    Set(s, "Fixed Position", 1);
    Set(s, "Fixed Rotation", 1);
    Play();
    game.FixedSteps(120);
    EXPECT_GT(s->CoilLength(), rest + 0.01f);
    EXPECT_NEAR(s->springMeshTransform->transform.localScale().y, s->CoilLength(), 0.02f);
}

// The torque is the steering times the force with its sign turned: 0.5 * 20 gives -10, and -1 * 30
// gives 30.
TEST_F(MotorPartsTest, ATiltMotorTurnsAgainstItsSteering) {
    struct Case {
        float control, force, torque;
    } cases[] = {{0, 20, 0}, {0.5f, 20, -10}, {-1, 30, 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        auto* t = Make<TiltMotor>(kTilt, {0, kAir, 0});
        Set(t, "Tilt Control", c.control);
        Set(t, "Tilt Force", c.force);
        // Only the position is fixed. With the rotation fixed as well, the torque would be applied
        // but nothing would turn.
        Set(t, "Fixed Position", 1);
        Play();
        game.FixedSteps(10);
        EXPECT_FLOAT_EQ(t->applied, c.torque);
        float spin = t->partBodies[0]->angularVelocity();
        // Clockwise (negative) for a positive steer.
        EXPECT_EQ((spin > 0) - (spin < 0), (c.torque > 0) - (c.torque < 0)) << spin;
        // Play is paused again so that the next row's motor is placed and set up before the
        // simulation runs.
        world->SetPlayState(PlayState::Pause, false);
        t->DoDestroy();
        game.Frames(1);
    }
}

// The slider keeps two lists: stored identifiers in its setting, and the live settings it writes
// to. The end of the test shows them parting when the piston is destroyed.
TEST_F(MotorPartsTest, ASliderSetsItsTargetsBetweenMinAndMaxAndDropsAGoneOnesWire) {
    auto* slider = Make<SliderController>(kSlider, {0, kAir, 0});
    auto* piston = Make<Piston>(kPiston, {3, kAir, 0});
    ASSERT_TRUE(slider && piston);
    auto distance = Get(piston, "Piston Distance");
    // The slider's 0 to 1 is spread over the target's own range. With 0 to 8, a value of 0.25
    // writes 2 and a value of 1 writes 8.
    distance->Min = 0;
    distance->Max = 8;
    ASSERT_TRUE(slider->AddFloatHandle(*piston->distanceHandle));
    // Adding a known handle still returns true, so the result means that it is a target now, not
    // that it was just added.
    ASSERT_TRUE(slider->AddFloatHandle(*piston->distanceHandle)) << "known: not added twice";
    EXPECT_EQ(Get(slider, "Select Parts")->indexListPrimary.size(), 1u);
    Set(slider, "Slider Value", 0.25f);
    game.FixedSteps(1);
    EXPECT_FLOAT_EQ(distance->Value, 2);
    EXPECT_EQ(slider->signalWires.size(), 1u);
    // The knob stands at the same share of the way from bottom to top as the value: at 0.25 it is
    // three parts bottom and one part top.
    EXPECT_NEAR(slider->knob->transform.localPosition().y,
                0.75f * slider->bottomTx->transform.localPosition().y +
                    0.25f * slider->topTx->transform.localPosition().y,
                1e-5f);
    Set(slider, "Slider Value", 1);
    game.FixedSteps(1);
    EXPECT_FLOAT_EQ(distance->Value, 8) << "followed continuously";
    piston->DoDestroy();
    game.Frames(1);
    game.FixedSteps(1);
    // Both live lists must let go of the destroyed piston, or the next step would write to a
    // setting or draw a wire to a part that is gone.
    EXPECT_TRUE(slider->settingsList.empty());
    EXPECT_TRUE(slider->signalWires.empty()) << "the wire goes with its target";
    EXPECT_EQ(Get(slider, "Select Parts")->indexListPrimary.size(), 1u) << "the entry is kept";
}

// The rows build on each other, as the slider stays the same throughout: the target counts run 0,
// 0, 1, 1, 2, so their order matters.
TEST_F(MotorPartsTest, AWireDrawnFromTheSlidersAntennaToAHandleMakesItATarget) {
    auto* slider = Make<SliderController>(kSlider, {0, kAir, 0});
    auto* piston = Make<Piston>(kPiston, {3, kAir, 0});
    Part* crate = world->CreatePart(kCrate, {-3, kAir, 0});
    auto* far = Make<Piston>(kPiston, {14, kAir, 0});
    ASSERT_TRUE(slider && piston && crate && far);
    game.Frames(2);
    // The wire starts near the antenna's tip. The point is given in the antenna's own space and
    // turned into world coordinates for the pointer.
    Vector3 tip = slider->ourAntenna->transform().TransformPoint({0, 0.3f, 0});
    // Writes a point as the two arguments that press_at, drag_to and release_at take.
    auto at = [](Vector3 v) { return std::to_string(v.x) + ", " + std::to_string(v.y); };
    struct Case {
        const char* what;
        Vector3 to;
        size_t targets;
        const PartSetting* driven;
    } cases[] = {
        {"a part without handles", crate->transform().position(), 0, nullptr},
        {"too far away", far->powerHandle->transform().position(), 0, nullptr},
        {"the power handle", piston->powerHandle->transform().position(), 1,
         Get(piston, "Piston Power").get()},
        {"the same handle again", piston->powerHandle->transform().position(), 1, nullptr},
        {"the distance handle", piston->distanceHandle->transform().position(), 2,
         Get(piston, "Piston Distance").get()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The pointer goes by way of the middle with frames in between, so the press becomes a
        // real drag and not a jump.
        Vector3 mid = (tip + c.to) * 0.5f;
        Lua("press_at(" + at(tip) + ") frames(2) drag_to(" + at(mid) + ") frames(2) drag_to(" +
            at(c.to) + ") frames(2) release_at(" + at(c.to) + ") frames(2)");
        // Fatal, because the next check takes the last element and an empty list has none.
        ASSERT_EQ(slider->settingsList.size(), c.targets);
        if (c.driven) {
            EXPECT_EQ(slider->settingsList.back().setting.get(), c.driven);
        }
    }
    game.FixedSteps(1);
    EXPECT_EQ(slider->signalWires.size(), 2u);
    // Each wire that added a target is an edit the player can undo.
    const std::string pid = std::to_string(slider->partData->pid);
    // One undo takes back only the last wire, so one of the two targets has to remain.
    Lua("undo() frames(3) assert(part_state(" + pid + ").targets == 1, 'targets: ' .. part_state(" +
        pid + ").targets)");
}

// An entry is a pair: a part identifier in the primary list and, at the same index, the setting's
// position in the secondary list. Loaded data can hold any numbers, so each bad pair must be
// passed over without disturbing the good ones.
TEST_F(MotorPartsTest, ASliderSkipsEntriesThatNameNoNumberSettingOfAPart) {
    auto* slider = Make<SliderController>(kSlider, {0, kAir, 0});
    auto* piston = Make<Piston>(kPiston, {3, kAir, 0});
    const int pid = piston->partData->pid;
    const auto& list = piston->partData->partSettings;
    int number = -1, sw = -1;
    // The positions are looked up by name, so the test survives a change in the order of the
    // piston's settings.
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i]->SettingName == "Piston Power") number = static_cast<int>(i);
        if (list[i]->SettingName == "Control Switch") sw = static_cast<int>(i);
    }
    ASSERT_GE(number, 0);
    struct Case {
        std::vector<int32_t> pids, positions;
        size_t targets;
    } cases[] = {
        {{pid}, {number}, 1},
        {{pid}, {-1}, 0},
        {{pid}, {static_cast<int32_t>(list.size())}, 0},
        {{pid}, {1 << 30}, 0},
        {{pid}, {sw}, 0},                         // a switch is no number setting
        {{pid, pid}, {number}, 1},                // the second list is short
        {{987654321, pid}, {number, number}, 1},  // no such part
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pids.size() << " " << c.positions.front());
        auto select = Get(slider, "Select Parts");
        select->indexListPrimary = c.pids;
        select->indexListSecondary = c.positions;
        // The lists were written straight into the setting, so the slider is made to read them
        // again, as it does for loaded data.
        slider->RestoreFromData(slider->partData);
        game.FixedSteps(2);
        EXPECT_EQ(slider->settingsList.size(), c.targets);
        EXPECT_EQ(slider->signalWires.size(), c.targets);
        // Bad entries are skipped but not removed, so reading the lists never changes what would
        // be saved.
        EXPECT_EQ(select->indexListPrimary, c.pids) << "kept as it was";
    }
}

// Adding the same joint twice leaves one entry. With the unknown identifier the stored list has
// two, while only the real joint gets a wire.
TEST_F(MotorPartsTest, ASignalMotorDrawsAWireToEachJointItNames) {
    test::Cart cart;
    auto joints = HeldCart(cart);
    ASSERT_EQ(joints.size(), 2u);
    auto* sig = Make<SignalMotorPart>(kSignalMotor, {0, kAir + 4, 0});
    ASSERT_TRUE(sig);
    // The joint's record is not enough here: AddJointMotor takes the scene's joint component,
    // which the joint system finds for it.
    DynamicJoint* first = JointSystem::Get()->GetDynamicJoint(*joints[0]);
    ASSERT_TRUE(first);
    sig->AddJointMotor(*first);
    sig->AddJointMotor(*first);
    Get(sig, "Select Motors")->indexListPrimary.push_back(55555555);
    game.FixedSteps(1);
    EXPECT_EQ(sig->GetJointsList().size(), 1u);
    EXPECT_EQ(sig->signalWires.size(), 1u);
    EXPECT_EQ(Get(sig, "Select Motors")->indexListPrimary.size(), 2u)
        << "an identifier not found now is kept";
}

// The verbs answer in two ways. An unknown setting or part makes set_list return false, while
// arguments of the wrong kind raise a Lua error.
TEST_F(MotorPartsTest, TheListVerbsCheckWhatTheyAreGiven) {
    auto* mc = Make<MotorController>(kController, {0, kAir, 0});
    auto* slider = Make<SliderController>(kSlider, {3, kAir, 0});
    auto* piston = Make<Piston>(kPiston, {6, kAir, 0});
    std::string m = std::to_string(mc->partData->pid), s = std::to_string(slider->partData->pid),
                p = std::to_string(piston->partData->pid);
    Lua("assert(set_list(" + m + ", 'Select Motors', {}) == true)");
    Lua("assert(set_list(" + m + ", 'No Such', {1}) == false)");
    Lua("assert(set_list(1, 'Select Motors', {1}) == false)");
    // Each of these has to raise an error: a setting that is no list, a fraction, a text or a bare
    // number for the list, a part that is no slider, a missing target part, a switch as the
    // target, and a position out of range.
    for (const std::string& bad :
         {"set_list(" + m + ", 'Motor Speed', {1})", "set_list(" + m + ", 'Select Motors', {1.5})",
          "set_list(" + m + ", 'Select Motors', {'a'})", "set_list(" + m + ", 'Select Motors', 3)",
          "slider_target(" + m + ", " + p + ", 'Piston Power')",
          "slider_target(" + s + ", 1, 'Piston Power')",
          "slider_target(" + s + ", " + p + ", 'Control Switch')",
          "slider_target(" + s + ", " + p + ", 99)"}) {
        EXPECT_FALSE(game.Run(bad)) << bad;
    }
    Lua("assert(slider_target(" + s + ", " + p + ", 'Piston Power') == 1)");
    // slider_target returns the number of targets, so naming the same setting again still gives 1.
    Lua("assert(slider_target(" + s + ", " + p + ", 'Piston Power') == 1)");
    Lua("assert(slider_target(" + s + ", " + p + ", 'Piston Bounciness') == 2)");
    // At slider value 0 each target gets the lower end of its own range, which is 0.5 for the
    // power and 0 for the bounciness.
    Lua("set_setting(" + s +
        ", 'Slider Value', 0) frames(2) "
        "assert(part(" +
        p +
        ").settings['Piston Power'] == 0.5) "
        "assert(part(" +
        p +
        ").settings['Piston Bounciness'] == 0) "
        "assert(part_state(" +
        s + ").wires == 2)");
}

// Goes through the settings list as a player would and then checks the wheels themselves, where
// the earlier tests looked only at the joints' values.
TEST_F(MotorPartsTest, AMotorControllerSpinsTwoWheelsTickedInTheJointSelector) {
    test::Cart cart;
    auto joints = HeldCart(cart);
    ASSERT_EQ(joints.size(), 2u);
    auto* mc = Make<MotorController>(kController, {0, kAir + 4, 0});
    std::string pid = std::to_string(mc->partData->pid);
    // Ticked in the list as a player ticks them, then switched on by its on-screen state.
    Lua("local row = set_row(" + pid + ", 'Select Motors', " + Ids(joints) +
        ") assert(#row.value == 2) press('Close Settings List') frames(2) "
        "set_setting(" +
        pid + ", 'Control Switch', 1) play() frames(90)");
    for (Part* wheel : {cart.wheelA, cart.wheelB})
        EXPECT_NEAR(std::fabs(wheel->partBodies[0]->angularVelocity()), 300, 10)
            << "turning at its speed";
    // A product above zero means that both speeds have the same sign, whichever direction that is.
    EXPECT_GT(cart.wheelA->partBodies[0]->angularVelocity() *
                  cart.wheelB->partBodies[0]->angularVelocity(),
              0)
        << "both the same way";
    Lua("assert(part_state(" + pid + ").joints == 2) set_setting(" + pid +
        ", 'Control Switch', 0) frames(2) assert(part_state(" + pid + ").releases == 2)");
}

// Looks each index up in the catalogue, where it must be enabled and under Motors, and then places
// one to see that it still exists two frames later.
TEST_F(MotorPartsTest, EveryMotorPartIsInTheLibrary) {
    for (int index :
         {kController, kSliding, kPiston, kDynamicSpring, kSpring, kTilt, kSlider, kSignalMotor}) {
        SCOPED_TRACE(index);
        Lua("local found = false for _, e in ipairs(catalogue()) do if e.index == " +
            std::to_string(index) +
            " then found = e.enabled and e.category == 'Motors' end end assert(found)");
        Lua("local pid = add_part(" + std::to_string(index) + ", 0, " + std::to_string(kAir) +
            ") frames(2) assert(part(pid))");
    }
}

// Identifiers have to survive saving, because both the controller's list and the slider's target
// are stored as numbers. The scripts use the same identifiers before and after loading.
TEST_F(MotorPartsTest, ASavedControllerDrivesTheSameJointsAfterLoadingAndASliderItsTarget) {
    test::Cart cart;
    auto joints = HeldCart(cart);
    ASSERT_EQ(joints.size(), 2u);
    auto* mc = Make<MotorController>(kController, {0, kAir + 4, 0});
    auto* slider = Make<SliderController>(kSlider, {4, kAir + 4, 0});
    auto* piston = Make<Piston>(kPiston, {8, kAir + 4, 0});
    const std::string m = std::to_string(mc->partData->pid),
                      s = std::to_string(slider->partData->pid),
                      p = std::to_string(piston->partData->pid);
    Lua("set_list(" + m + ", 'Select Motors', " + Ids(joints) + ") set_setting(" + m +
        ", 'Control Switch', 1) slider_target(" + s + ", " + p +
        ", 'Piston Distance') set_setting(" + s + ", 'Slider Value', 0) frames(2)");
    ASSERT_EQ(test::SaveProject(game, "motors"), "");
    // clear() removes the parts, so mc, slider and piston must not be used from here on. The
    // slider was saved at 0 and is set to 1 only now, so a piston distance of 5, the top of its
    // range, shows that the loaded slider is driving.
    Lua("clear() frames(2) assert(load_project('motors')) frames(30) set_setting(" + s +
        ", 'Slider Value', 1) play() frames(3)");
    Lua("assert(part_state(" + m + ").joints == 2, 'joints: ' .. part_state(" + m +
        ").joints) assert(part_state(" + s + ").targets == 1) assert(part(" + p +
        ").settings['Piston Distance'] == 5)");
    // Read from the world again, since the joints taken at the start are the records from before
    // the project was cleared.
    for (auto& j : world->jointsDataList) EXPECT_TRUE(j->_useMotor);
}

// The sounds follow work being done, not switches: all three parts stay switched on from the first
// check until the controller is turned off near the end.
TEST_F(MotorPartsTest, MotorsWhirAndPistonsHissOnlyWhileTheyWorkInPlay) {
    test::Cart cart;
    auto joints = HeldCart(cart);
    ASSERT_EQ(joints.size(), 2u);
    auto* mc = Make<MotorController>(kController, {0, kAir + 4, 0});
    auto* sm = Make<SlidingMotor>(kSliding, {6, kAir, 0});
    auto* piston = Make<Piston>(kPiston, {12, kAir, 0});
    // The element type is written out because the two pointers are of different classes, and the
    // list's type could not be deduced from them.
    for (Part* part : std::initializer_list<Part*>{sm, piston}) {
        Set(part, "Fixed Position", 1);
        Set(part, "Fixed Rotation", 1);
    }
    Get(mc, "Select Motors")->indexListPrimary = {joints[0]->joint_id, joints[1]->joint_id};
    Set(mc, "Control Switch", 1);
    Set(sm, "Motor Right", 1);
    Set(piston, "Control Switch", 1);
    game.FixedSteps(3);
    EXPECT_FALSE(mc->sound->isPlaying()) << "silent while paused";
    EXPECT_FALSE(sm->sound->isPlaying());
    EXPECT_FALSE(piston->sound->isPlaying());
    Play();
    game.FixedSteps(3);
    EXPECT_TRUE(mc->sound->isPlaying());
    EXPECT_TRUE(sm->sound->isPlaying());
    EXPECT_TRUE(piston->sound->isPlaying()) << "the head is on its way";
    // Long enough for the carriage to reach its stop and the head its distance. The wheels have no
    // end to reach, so the controller goes on sounding.
    game.FixedSteps(300);
    EXPECT_TRUE(mc->sound->isPlaying());
    EXPECT_FALSE(sm->sound->isPlaying()) << "standing at its end";
    EXPECT_FALSE(piston->sound->isPlaying()) << "out at its distance";
    Set(mc, "Control Switch", 0);
    game.FixedSteps(1);
    EXPECT_FALSE(mc->sound->isPlaying());
}

}  // namespace
}  // namespace bw
