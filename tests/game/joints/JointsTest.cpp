/*
 * Follows joints through their life: a tap point becomes a JointData record with one pair for each
 * two overlapping parts, the joint system builds a DynamicJoint with a hinge per pair, and breaks,
 * part removal, clearing, loading and undo take these down or bring them back. The tests use the
 * fixture's Tap, which calls JointHelper::CreateJoint directly, and step frames where a removal
 * has to take effect. Hinges, the world's record list, the parts' connectedJoints and the used ids
 * describe the same joints, so the tests check that they change together.
 */
#include <cmath>

#include "engine/render/LineRenderer.h"
#include "game/history/WorldCapture.h"
#include "tests/game/joints/JointsFixture.h"
#include "tests/support/LogCapture.h"

namespace bw::test {
namespace {

class JointsTest : public JointsFixture {};

// Angle of a against b, folded to -180 to 180. fmod keeps the sign and leaves less than a full
// turn, so one correction is enough: 560 becomes 200 and then -160.
float RelativeAngle(Part* a, Part* b) {
    float d = std::fmod(a->partBodies[0]->rotation() - b->partBodies[0]->rotation(), 360.f);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return d;
}

// The beams span -2 to 2, -1 to 3 and -3 to 1, so all three cover x = 0. Three parts make 3 × 2 /
// 2 = 3 pairs, and each part belongs to two of them, which is why connectedJoints holds 2 entries
// for a single joint.
TEST_F(JointsTest, ThreeOverlappingPartsGiveOneJointOfThreePairsAndOneBrokenHingeRemovesIt) {
    Part* a = Add(kMetalBeam, 0, 0);
    Part* b = Add(kMetalBeam, 1, 0);
    Part* c = Add(kMetalBeam, -1, 0);
    auto joint = Tap({0, 0});
    ASSERT_TRUE(joint);
    ASSERT_EQ(world->jointsDataList.size(), 1u);
    EXPECT_EQ(world->jointsDataList[0], joint);
    ASSERT_EQ(joint->part_pair_list.size(), 3u);
    EXPECT_EQ(Hinges().size(), 3u);
    for (Part* p : {a, b, c}) EXPECT_EQ(p->connectedJoints.size(), 2u);
    // Identifiers carry their kind digit and are held while the joint lives.
    EXPECT_EQ(joint->joint_id / 100000000, 2);
    for (auto& pair : joint->part_pair_list) {
        // Integer division drops the last eight digits, so an id such as 300000007 gives 3.
        EXPECT_EQ(pair->joint_pair_id / 100000000, 3);
        EXPECT_TRUE(world->usedIds.count(pair->joint_pair_id));
        EXPECT_NE(pair->part_id_a, pair->part_id_b);
    }
    Step(2);
    ASSERT_EQ(Hinges().size(), 3u);  // a whole joint stays

    // A real break: one hinge too weak for the load it carries while the world plays.
    world->SetPlayState(PlayState::Play, true);
    // The spin loads the hinges so that the weakened one gives way under simulation. Its two sound
    // neighbours must then go too, since a joint lives or falls as a whole.
    Body(b)->SetAngularVelocity(500);
    Hinges()[1]->breakForce = 0.001f;
    Hinges()[1]->breakTorque = 0.001f;
    Step(3);
    EXPECT_TRUE(Hinges().empty());
    EXPECT_TRUE(scene.FindAll<DynamicJoint>().empty());
    EXPECT_TRUE(world->jointsDataList.empty());
    for (Part* p : {a, b, c}) EXPECT_TRUE(p->connectedJoints.empty());
    // The local pointer keeps the record readable after the world has dropped it, so its released
    // ids can still be looked up.
    EXPECT_FALSE(world->usedIds.count(joint->joint_id));
    for (auto& pair : joint->part_pair_list)
        EXPECT_FALSE(world->usedIds.count(pair->joint_pair_id));
}

// A joint without pairs has no hinge to lose, so the check that removes a joint with a missing
// hinge must not fire on it. Three frames give that check time to run. The panel's own Tap asks
// for two bodies before it gets this far.
TEST_F(JointsTest, TapOverOnePartBuildsARecordWithoutPairsThatStays) {
    Add(kMetalBeam, 0, 0);
    auto joint = Tap({0, 0});
    ASSERT_TRUE(joint);
    EXPECT_TRUE(joint->part_pair_list.empty());
    Step(3);
    EXPECT_EQ(scene.FindAll<DynamicJoint>().size(), 1u);
    EXPECT_EQ(world->jointsDataList.size(), 1u);
}

TEST_F(JointsTest, AngleFanFollowsTheLimits) {
    // The fan starts and ends at the centre with rim points between. A screw has one rim point, 1
    // + 2 = 3. A wheel has one each 4 degrees from 0 to 356, which is 90 + 2 = 92. Angle 0 points
    // straight down at radius 0.1, and index 90 stands at (90 - 1) × 4 = 356 degrees.
    struct Case {
        NewJointType type;
        size_t points;
    } cases[] = {{NewJointType::Screw, 3}, {NewJointType::Wheel, 92}};
    for (auto [type, points] : cases) {
        SCOPED_TRACE(static_cast<int>(type));
        Part* a = Add(kMetalBeam, 0, 0);
        Part* b = Add(kMetalBeam, 1, 0);
        auto joint = Tap({0.5f, 0}, type);
        auto* dj = Joints().GetDynamicJoint(*joint);
        ASSERT_TRUE(dj && dj->lineRenderer);
        const auto& line = dj->lineRenderer->positions;
        ASSERT_EQ(line.size(), points);
        EXPECT_EQ(line.front(), Vector3(0, 0, 0));
        EXPECT_EQ(line.back(), Vector3(0, 0, 0));
        EXPECT_NEAR(line[1].x, 0, 1e-6);
        EXPECT_NEAR(line[1].y, -0.1f, 1e-6);
        if (points == 92) {
            EXPECT_NEAR(line[90].x, 0.1f * std::sin(356 * 3.14159265f / 180), 1e-5);
        }
        // The parts must go before the next round, or its tap at the same point would overlap four
        // beams instead of two.
        a->DoDestroy();
        b->DoDestroy();
        Step();
    }
}

TEST_F(JointsTest, DiscKeepsItsWorldSizeOnAScaledPart) {
    Part* a = Add(kMetalBeam, 0, 0);
    Add(kMetalBeam, 1, 0);
    a->transform().SetLocalScale({2, 4, 1});
    auto joint = Tap({0.5f, 0});
    auto* dj = Joints().GetDynamicJoint(*joint);
    dj->CalculateAngularBoundsDisplay();
    // lossyScale is the size in the world, parent scales included. Under a part scaled by 2 and 4,
    // the disc needs local scales of 0.005 and 0.0025 to come out at 0.01 both ways.
    Vector3 s = dj->circlePlane->transform.lossyScale();
    EXPECT_NEAR(s.x, 0.01f, 1e-6);
    EXPECT_NEAR(s.y, 0.01f, 1e-6);
}

TEST_F(JointsTest, BreakableHingesFollowTheConnectedBodysMass) {
    Add(kMetalBeam, 0, 0);
    Part* b = Add(kMetalBeam, 1, 0);
    // Auto mass is switched off so that the body keeps the round value set next.
    Body(b)->SetUseAutoMass(false);
    Body(b)->SetMass(2);
    auto joint = Tap({0.5f, 0});
    auto* dj = Joints().GetDynamicJoint(*joint);
    ASSERT_EQ(Hinges().size(), 1u);
    ASSERT_EQ(Hinges()[0]->connectedBody(), Body(b));
    // The limit is the connected body's mass times 2500, here 2 × 2500 = 5000, for force and
    // torque alike. The body carrying the hinge does not enter into it.
    dj->SetBreakable(true);
    EXPECT_FLOAT_EQ(Hinges()[0]->breakForce, 5000);
    EXPECT_FLOAT_EQ(Hinges()[0]->breakTorque, 5000);
    dj->SetBreakable(false);
    // An unbreakable joint has a high but finite limit that does not depend on the mass.
    EXPECT_FLOAT_EQ(Hinges()[0]->breakForce, 500000);
    EXPECT_FLOAT_EQ(Hinges()[0]->breakTorque, 500000);
}

TEST_F(JointsTest, BreakableWhileFrozenStillWeighsTheParts) {
    // Entering play makes joints breakable before the parts are simulated: a frozen body must
    // not report zero mass, or every joint would snap at the first step.
    Add(kMetalBeam, 0, 0);
    Part* b = Add(kMetalBeam, 1, 0);
    auto joint = Tap({0.5f, 0});
    Joints().GetDynamicJoint(*joint)->SetBreakable(true);
    // This check is needed beside the next one: with a mass of 0 the comparison would hold as 0 =
    // 0.
    EXPECT_GT(Body(b)->mass(), 0);
    EXPECT_FLOAT_EQ(Hinges()[0]->breakForce, Body(b)->mass() * 2500);
}

TEST_F(JointsTest, ScrewHoldsThePartsTogetherAndAWheelTurnsFreely) {
    struct Case {
        NewJointType type;
        bool turns;
    } cases[] = {{NewJointType::Screw, false}, {NewJointType::Wheel, true}};
    for (auto [type, turns] : cases) {
        SCOPED_TRACE(static_cast<int>(type));
        Part* frame = Add(kMetalBeam, 0, 0);
        Part* wheel = Add(kWheel, 1.5f, 0);
        auto joint = Tap({1.5f, 0}, type);
        ASSERT_EQ(joint->part_pair_list.size(), 1u);
        float before = RelativeAngle(frame, wheel);
        world->SetPlayState(PlayState::Play, true);
        // At 360 degrees a second, 25 frames of 0.02 s make about half a turn. That is far beyond
        // the 60 asked of a wheel, and folding at 180 cannot bring it back near zero. A screw must
        // share the spin with the frame, so the angle between them stays within 1 degree.
        Body(wheel)->SetAngularVelocity(360);
        Step(25);
        // The parts stay joined at the tap point whatever the hinge lets turn.
        Vector3 t = frame->transform().TransformPoint({1.5f, 0, 0});
        Vector2 onFrame{t.x, t.y};
        Vector2 hub = Body(wheel)->position();
        EXPECT_LT((onFrame - hub).magnitude(), 0.05f);
        EXPECT_LT(Body(frame)->position().y, -0.5f);  // fell under gravity
        float turned = std::abs(RelativeAngle(frame, wheel) - before);
        if (turns) {
            EXPECT_GT(turned, 60);
        } else {
            EXPECT_LT(turned, 1);
        }
        // Add runs a frame for each new part, so the world is paused again first; in play, the
        // next round's parts would move before they are tapped.
        world->SetPlayState(PlayState::Pause, false);
        frame->DoDestroy();
        wheel->DoDestroy();
        Step();
    }
}

TEST_F(JointsTest, ForcedSettingsPutMotorAndLimitsOnTheHinge) {
    Add(kMetalBeam, 0, 0);
    Add(kMetalBeam, 1, 0);
    auto joint = Tap({0.5f, 0}, NewJointType::Wheel);
    HingeJoint2D* h = Hinges().at(0);
    EXPECT_FALSE(h->useLimits());  // nothing forced at creation
    joint->_useMotor = true;
    joint->_motorSpeed = 90;
    joint->_useLimits = true;
    joint->_limitLow = -30;
    joint->_limitHigh = 45;
    // The fields above are plain data on the record; this call carries them over to the live
    // hinge.
    Joints().GetDynamicJoint(*joint)->ForceSettings();
    EXPECT_TRUE(h->useMotor());
    EXPECT_FLOAT_EQ(h->motor().motorSpeed, 90);
    // No torque was set above, so this is the value a motor gets by default.
    EXPECT_FLOAT_EQ(h->motor().maxMotorTorque, 10000);
    EXPECT_TRUE(h->useLimits());
    EXPECT_FLOAT_EQ(h->limits().min, -30);
    EXPECT_FLOAT_EQ(h->limits().max, 45);
}

TEST_F(JointsTest, HandlesShowWhilePausedOnly) {
    Part* a = Add(kMetalBeam, 0, 0);
    Add(kMetalBeam, 1, 0);
    auto* dj = Joints().GetDynamicJoint(*Tap({0.5f, 0}));
    (void)a;
    world->SetPlayState(PlayState::Play, true);
    // No frame is stepped between the state change and the checks: the handles must switch within
    // SetPlayState itself.
    EXPECT_FALSE(dj->_displayHandles);
    EXPECT_FALSE(dj->circlePlane->activeSelf());
    world->SetPlayState(PlayState::Pause, true);
    EXPECT_TRUE(dj->_displayHandles);
    EXPECT_TRUE(dj->circlePlane->activeSelf());
}

TEST_F(JointsTest, RemovingAPartRemovesItsJointAfterTheFrame) {
    Part* a = Add(kMetalBeam, 0, 0);
    Part* b = Add(kMetalBeam, 1, 0);
    Part* c = Add(kMetalBeam, -1, 0);
    auto joint = Tap({0, 0});
    // The part carrying the joint object goes: the hinges between the other two go as well.
    Part* carrier = Joints().GetScrewObj(*joint)->GetComponentInParent<Part>();
    ASSERT_TRUE(carrier);
    carrier->DoDestroy();
    // Destruction completes during the frame, so the hinges are counted after it.
    Step();
    EXPECT_TRUE(Hinges().empty());
    EXPECT_TRUE(scene.FindAll<DynamicJoint>().empty());
    EXPECT_TRUE(world->jointsDataList.empty());
    for (Part* p : {a, b, c}) {
        // The carrier is gone by now, so its pointer may be compared but not followed.
        if (p == carrier) continue;
        EXPECT_TRUE(p->connectedJoints.empty());
    }
    EXPECT_FALSE(world->usedIds.count(joint->joint_id));
}

// Restoring: a capture of the world, as undo steps and saves take it.
std::shared_ptr<WorldData> Capture(Scene& scene, WorldController& world) {
    CaptureSource s;
    for (Part* p : world.Parts()) {
        // SaveState brings the part's record up to date before it is collected; without it the
        // capture could hold an old placement.
        p->SaveState();
        s.parts.push_back(p->partData);
    }
    s.joints = world.jointLinks->JointObjects(scene);
    return CaptureWorld(s);
}

TEST_F(JointsTest, JointsAreRebuiltFromRecordsInAFreshWorld) {
    Part* frame = Add(kMetalBeam, 0, 0);
    Part* wheel = Add(kWheel, 1.5f, 0);
    auto joint = Tap({1.5f, 0}, NewJointType::Wheel);
    joint->_useMotor = true;
    joint->_motorSpeed = 45;
    // The ids are copied out now because the part pointers die with the scene below.
    int framePid = frame->partData->pid, wheelPid = wheel->partData->pid;
    auto data = Capture(scene, *world);
    ASSERT_EQ(data->jointsData.size(), 1u);
    EXPECT_NEAR(data->jointsData[0]->centerPosition->x, 1.5f, 1e-5);
    scene.Clear();

    Scene fresh;
    WorldController* w = BuildJointWorld(fresh);
    w->LoadSave(data);
    fresh.Frame(0.02f);
    auto hinges = fresh.FindAll<HingeJoint2D>();
    ASSERT_EQ(hinges.size(), 1u);
    Part* f = w->GetPartById(framePid);
    Part* wh = w->GetPartById(wheelPid);
    ASSERT_TRUE(f && wh);
    // The pair keeps its direction through a restore: the hinge sits on the frame's body again and
    // connects to the wheel's.
    EXPECT_EQ(hinges[0]->attachedRigidbody(), f->partBodies[0].get());
    EXPECT_EQ(hinges[0]->connectedBody(), wh->partBodies[0].get());
    EXPECT_TRUE(hinges[0]->useMotor());  // settings forced on restore
    EXPECT_FLOAT_EQ(hinges[0]->motor().motorSpeed, 45);
    EXPECT_EQ(f->connectedJoints.size(), 1u);
    EXPECT_EQ(wh->connectedJoints.size(), 1u);
    auto djs = fresh.FindAll<DynamicJoint>();
    ASSERT_EQ(djs.size(), 1u);
    // Compares pointers: the live joint takes over the captured record itself, not a copy, so
    // later changes to one are seen in the other.
    EXPECT_EQ(djs[0]->jointData, data->jointsData[0]);
    fresh.Frame(0.02f);
    EXPECT_EQ(fresh.FindAll<HingeJoint2D>().size(), 1u);  // a restored joint stays
    fresh.Clear();
}

TEST_F(JointsTest, MissingPartIsLoggedAndTheJointRemovesItself) {
    Part* a = Add(kMetalBeam, 0, 0);
    Add(kMetalBeam, 1, 0);
    Tap({0.5f, 0});
    auto data = Capture(scene, *world);
    int keep = a->partData->pid;
    // Takes the second part out of the data while the joint record still names its id.
    std::erase_if(data->partsData, [&](auto& p) { return p->pid != keep; });
    scene.Clear();

    Scene fresh;
    WorldController* w = BuildJointWorld(fresh);
    // The capture must start before LoadSave, because the message is logged during the load. The
    // joint itself goes in the frame after.
    LogCapture log;
    w->LoadSave(data);
    EXPECT_TRUE(log.Contains("Missing 1 or more parts"));
    fresh.Frame(0.02f);
    EXPECT_TRUE(fresh.FindAll<HingeJoint2D>().empty());
    EXPECT_TRUE(fresh.FindAll<DynamicJoint>().empty());
    EXPECT_TRUE(w->jointsDataList.empty());
    fresh.Clear();
}

TEST_F(JointsTest, UndoAfterABreakOrARemovalBringsTheJointBack) {
    // Undo steps share joint records with the live world: a joint that went away must come
    // back whole from a step taken before.
    for (bool removePart : {false, true}) {
        SCOPED_TRACE(removePart);
        Part* a = Add(kMetalBeam, 0, 0);
        Part* b = Add(kMetalBeam, 1, 0);
        auto joint = Tap({0.5f, 0});
        auto before = Capture(scene, *world);
        // Two ways to lose the joint: taking away an end part, or destroying the hinge directly,
        // which looks like a break to the joint.
        if (removePart)
            b->DoDestroy();
        else
            scene.Destroy(Hinges().at(0));
        Step();
        ASSERT_TRUE(Hinges().empty());
        world->LoadSave(before);
        Step();
        ASSERT_EQ(Hinges().size(), 1u);
        // Taking a joint down must leave the pair list filled. The undo step holds this same
        // record, and an emptied list would bring back a joint without hinges.
        EXPECT_EQ(joint->part_pair_list.size(), 1u);
        EXPECT_EQ(world->jointsDataList.size(), 1u);
        EXPECT_EQ(scene.FindAll<DynamicJoint>().size(), 1u);
        for (Part* p : world->Parts()) EXPECT_EQ(p->connectedJoints.size(), 1u);
        (void)a;
        // Cleans up through the world's list, since a and b were obtained before the load and may
        // no longer be the live parts.
        for (Part* p : world->Parts()) p->DoDestroy();
        Step();
    }
}

// The beams overlap from -1 to 2, so both taps join the same two parts and the world holds two
// separate joints to clear.
TEST_F(JointsTest, ClearingTheWorldRemovesEveryJoint) {
    Add(kMetalBeam, 0, 0);
    Add(kMetalBeam, 1, 0);
    Tap({0.5f, 0});
    Tap({0.8f, 0});
    world->ClearConfirmed();
    Step();
    EXPECT_TRUE(Hinges().empty());
    EXPECT_TRUE(scene.FindAll<DynamicJoint>().empty());
    EXPECT_TRUE(world->jointsDataList.empty());
}

}  // namespace
}  // namespace bw::test
