/*
 * Sets up each kind of joint in a small scene, steps it, and checks angles, distances, speeds or
 * forces against values worked out by hand. A joint is added to one body as a component,
 * configured, and takes effect when the scene steps; without a connected body it holds its body to
 * the world. Ref handles show whether a joint still exists after it breaks or loses a body, where
 * a raw pointer could not be used. The last tests cover that lifetime and the log lines for joints
 * that cannot be built.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsFixture.h"
#include "engine/physics2d/DistanceJoint2D.h"
#include "engine/physics2d/FixedJoint2D.h"
#include "engine/physics2d/HingeJoint2D.h"
#include "engine/physics2d/SliderJoint2D.h"
#include "engine/physics2d/SpringJoint2D.h"
#include "engine/physics2d/TargetJoint2D.h"
#include "tests/support/LogCapture.h"

namespace bw::test {
namespace {

using JointsTest = PhysicsTest;

TEST_F(JointsTest, HingeMotorReachesItsSpeed) {
    physics.SetGravity({0, 0});
    Object* wheel = Ball({0, 0}, 1);
    auto* hinge = wheel->AddComponent<HingeJoint2D>();
    hinge->SetUseMotor(true);
    // The first value is the target speed in degrees per second, the unit angularVelocity reports
    // in.
    hinge->SetMotor({90, 1000});
    Step(50);
    EXPECT_NEAR(Body(wheel)->angularVelocity(), 90, 0.5f);
    EXPECT_NEAR(hinge->jointSpeed(), 90, 0.5f);
    EXPECT_NEAR(wheel->transform.position().x, 0, 1e-3f);  // stays on its pin
    hinge->SetMotor({-45, 1000});
    Step(50);
    EXPECT_NEAR(Body(wheel)->angularVelocity(), -45, 0.5f);
}

TEST_F(JointsTest, HingeLimitsHoldTheAngle) {
    // A bar pinned at its left end falls round until the lower limit stops it.
    Object* bar = Box({1, 0}, {2, 0.2f});
    auto* hinge = bar->AddComponent<HingeJoint2D>();
    // The anchor is in the bar's own coordinates: -1 from a centre at x = 1 puts the pin at the
    // world origin.
    hinge->SetAnchor({-1, 0});
    hinge->SetUseLimits(true);
    hinge->SetLimits({-30, 30});
    Step(150);
    EXPECT_NEAR(hinge->jointAngle(), -30, 1.5f);
    // The other side is the world, which does not turn, so the joint angle and the body's rotation
    // agree.
    EXPECT_NEAR(Body(bar)->rotation(), -30, 1.5f);
    hinge->SetUseLimits(false);
    Step(150);
    EXPECT_LT(hinge->jointAngle(), -60);
}

TEST_F(JointsTest, HingeBetweenTwoBodiesUsesTheAutoConnectedAnchor) {
    Object* a = Box({0, 0}, {1, 1}, RigidbodyType2D::Static);
    // A connected body has to be a Rigidbody2D, so even this static box needs one.
    a->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Static);
    Object* b = Box({2, 0}, {2, 0.2f});
    auto* hinge = b->AddComponent<HingeJoint2D>();
    hinge->SetConnectedBody(Body(a));
    hinge->SetAnchor({-1, 0});
    Step(100);
    // The anchor was set only on b's side. It lies at x = 2 - 1 = 1 in the world, which is also 1
    // in the coordinates of a at the origin.
    EXPECT_NEAR(hinge->connectedAnchor().x, 1, 1e-4f);
    // The pinned end stays where it was.
    Vector2 pinned = b->transform.TransformPoint({-1, 0, 0}).xy();
    EXPECT_NEAR(pinned.x, 1, 0.02f);
    EXPECT_NEAR(pinned.y, 0, 0.02f);
}

TEST_F(JointsTest, JointBreaksAboveItsBreakForceAndNotBelow) {
    // A 1 kg box hanging from the world pulls with about 9.81 N.
    struct Case {
        float breakForce, breakTorque;
        bool breaks;
    } cases[] = {{5, INFINITY, true}, {20, INFINITY, false}, {INFINITY, INFINITY, false}};
    for (auto c : cases) {
        Object* o = Box({0, 0});
        auto* j = o->AddComponent<FixedJoint2D>();
        j->breakForce = c.breakForce;
        j->breakTorque = c.breakTorque;
        int reported = 0;
        j->onJointBreak = [&](Joint2D&) { ++reported; };
        // Becomes null when the joint is gone. The raw pointer j is used after stepping only in
        // the case where the joint held.
        Ref<Joint2D> ref(j);
        Step(30);
        EXPECT_EQ(reported, c.breaks ? 1 : 0) << c.breakForce;
        EXPECT_EQ(ref.get() == nullptr, c.breaks);
        // A broken joint lets the box fall, while a held one keeps it near its start.
        EXPECT_EQ(o->transform.position().y < -0.5f, c.breaks);
        if (!c.breaks) {
            EXPECT_NEAR(j->reactionForce().magnitude(), 9.81f, 0.1f);
        }
        // Each object goes before the next case, while the counter its callback refers to is still
        // in scope.
        scene.Destroy(o);
        scene.RemoveDestroyed();
    }
}

TEST_F(JointsTest, JointBreaksOnTorque) {
    // A 2 m bar held at one end: gravity turns it with about 9.81 N·m.
    Object* bar = Box({1, 0}, {2, 0.2f});
    auto* j = bar->AddComponent<FixedJoint2D>();
    j->SetAnchor({-1, 0});
    // The bar's centre is 1 m from the anchor, so 9.81 N * 1 m exceeds the limit of 5.
    j->breakTorque = 5;
    Ref<Joint2D> ref(j);
    Step(5);
    EXPECT_FALSE(ref);
}

TEST_F(JointsTest, MaxDistanceOnlyGoesSlackWhileFixedPushesBack) {
    physics.SetGravity({0, 0});
    for (bool maxOnly : {true, false}) {
        Object* a = Ball({0, 0}, 0.2f);
        Object* b = Ball({2, 0}, 0.2f);
        auto* j = a->AddComponent<DistanceJoint2D>();
        j->SetConnectedBody(Body(b));
        // Equals the starting gap, so the joint begins neither stretched nor pressed together.
        j->SetDistance(2);
        j->SetMaxDistanceOnly(maxOnly);
        Body(b)->SetVelocity({-2, 0});  // closer
        Step(20);
        float closer = Vector2::Distance(a->transform.position().xy(), b->transform.position().xy());
        Body(b)->SetVelocity({5, 0});  // then away
        Step(20);
        float apart = Vector2::Distance(a->transform.position().xy(), b->transform.position().xy());
        if (maxOnly) {
            // As a maximum only, the joint lets b approach freely; as a fixed distance it keeps
            // the gap at 2.
            EXPECT_LT(closer, 1.5f);
        } else {
            EXPECT_NEAR(closer, 2, 0.02f);
        }
        // Pulling outwards must stop at 2 in both modes.
        EXPECT_NEAR(apart, 2, 0.02f) << maxOnly;
        scene.Destroy(a);
        scene.Destroy(b);
        scene.RemoveDestroyed();
    }
}

TEST_F(JointsTest, SpringOscillatesNearItsFrequency) {
    physics.SetGravity({0, 0});
    Object* o = Ball({3, 0}, 0.2f);
    Body(o)->SetAngularDrag(0);
    auto* s = o->AddComponent<SpringJoint2D>();
    s->SetConnectedAnchor({0, 0});
    // The ball starts at 3 with a rest length of 2, so the spring is stretched by 1 at first.
    s->SetDistance(2);
    s->SetFrequency(2);
    s->SetDampingRatio(0);
    // Time between the first two crossings of the rest length, going outwards: one period.
    std::vector<float> crossings;
    // Matches that initial stretch, so the first step is not taken for a crossing.
    float prev = 1;
    for (int i = 0; i < 100 && crossings.size() < 2; ++i) {
        Step();
        float d = o->transform.position().x - 2;
        // Only the change from negative to non-negative counts. It happens once per cycle, so two
        // crossings are one period apart: 1 / 2 Hz = 0.5 s.
        if (prev < 0 && d >= 0) crossings.push_back(static_cast<float>(i) * dt());
        prev = d;
    }
    ASSERT_EQ(crossings.size(), 2u);
    EXPECT_NEAR(crossings[1] - crossings[0], 0.5f, 0.05f);
}

TEST_F(JointsTest, SliderMovesAlongItsLineWithinLimits) {
    Object* o = Box({0, 0});
    auto* s = o->AddComponent<SliderJoint2D>();
    s->SetAngle(90);  // vertical
    s->SetUseLimits(true);
    s->SetLimits({-1, 0.5f});
    Step(100);
    // With the axis vertical, gravity pulls along the line towards the lower limit, and nothing
    // but the joint holds x.
    EXPECT_NEAR(s->jointTranslation(), -1, 0.02f);  // fell to the lower limit
    EXPECT_NEAR(o->transform.position().x, 0, 1e-3f);
    s->SetUseMotor(true);
    // The motor drives the box upwards against gravity until the upper limit stops it.
    s->SetMotor({2, 1000});
    Step(100);
    EXPECT_NEAR(s->jointTranslation(), 0.5f, 0.02f);
    EXPECT_NEAR(Body(o)->rotation(), 0, 0.1f);
}

TEST_F(JointsTest, TargetJointPullsTheAnchorToTheTarget) {
    Object* o = Box({0, 0});
    auto* t = o->AddComponent<TargetJoint2D>();
    t->SetAnchor({0.5f, 0});
    t->SetTarget({3, 2});
    Step(150);
    // The joint moves the anchor, not the centre, and the box may turn, so the point is taken
    // through the current transform.
    Vector2 anchor = o->transform.TransformPoint({0.5f, 0, 0}).xy();
    EXPECT_NEAR(anchor.x, 3, 0.1f);
    EXPECT_NEAR(anchor.y, 2, 0.1f);
}

TEST_F(JointsTest, JointGoesWithEitherBody) {
    Object* a = Ball({0, 0});
    Object* b = Ball({1, 0});
    auto* j = a->AddComponent<HingeJoint2D>();
    j->SetConnectedBody(Body(b));
    Ref<Joint2D> ref(j);
    Step();
    EXPECT_TRUE(j->isBuilt());
    // The destroyed body is the connected one, not the one carrying the joint; the joint must go
    // all the same.
    scene.Destroy(b);
    Step();
    EXPECT_FALSE(ref);
    // Only deactivating a body keeps the joint, which comes back with it.
    Object* c = Ball({2, 0});
    auto* k = a->AddComponent<HingeJoint2D>();
    k->SetConnectedBody(Body(c));
    Step();
    c->SetActive(false);
    Step();
    // The component itself stays alive, so k can still be read; only its built state ends.
    EXPECT_FALSE(k->isBuilt());
    c->SetActive(true);
    Step();
    EXPECT_TRUE(k->isBuilt());
}

TEST_F(JointsTest, JointToAGoneOrMissingBodyIsRejectedWithALogLine) {
    LogCapture log;
    Object* a = Ball({0, 0});
    Object* b = Ball({1, 0});
    // An inactive body keeps the joint from being built, and b is destroyed before the first step,
    // so the joint finds its body gone when it is first handled.
    b->SetActive(false);
    auto* j = a->AddComponent<DistanceJoint2D>();
    j->SetConnectedBody(Body(b));
    Ref<Joint2D> ref(j);
    scene.Destroy(b);
    Step(2);
    EXPECT_FALSE(ref);
    EXPECT_TRUE(log.Contains("connected body is gone"));
    Object* lone = scene.CreateObject("no body");
    lone->AddComponent<HingeJoint2D>();
    auto* self = a->AddComponent<HingeJoint2D>();
    // Connecting a joint to the body it sits on is rejected as well.
    self->SetConnectedBody(Body(a));
    Step(2);
    EXPECT_TRUE(log.Contains("needs a Rigidbody2D"));
    EXPECT_TRUE(log.Contains("its own body"));
    // One line for each of the three rejected joints, although several steps have run.
    EXPECT_EQ(log.lines.size(), 3u);
}

}  // namespace
}  // namespace bw::test
