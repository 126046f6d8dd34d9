/*
 * Checks how a 2D body moves and how it stays tied to its scene object. Expected values come from
 * the integrator's own step-by-step formulas, so they hold for a whole number of fixed steps
 * rather than for continuous time. Data flows both ways: a step writes the body's pose to the
 * object, and moving the object or changing a collider is carried back at the next step, query or
 * explicit sync. Constraints, automatic mass, sleeping, switching off and rejected input are
 * covered as well.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "PhysicsFixture.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "tests/support/LogCapture.h"

namespace bw::test {
namespace {

using Body2DTest = PhysicsTest;

TEST_F(Body2DTest, FallsAsGravityTimesScaleSays) {
    struct Case {
        float scale;
    } cases[] = {{1}, {0.5f}, {0}, {-1}, {2}};
    for (auto c : cases) {
        Object* o = Box({0, 100});
        Body(o)->SetGravityScale(c.scale);
        Step(50);  // one second
        float t = 50 * dt();
        // Velocity grows by the same amount each step, so it matches g * t closely. At scale 1 it
        // is -9.81 after one second, while the position below is 100 - 9.81 * 0.0004 * 1275, about
        // 94.997, and not the 95.095 of the continuous formula.
        EXPECT_NEAR(Body(o)->velocity().y, -9.81f * c.scale * t, 1e-3f) << c.scale;
        EXPECT_NEAR(Body(o)->velocity().x, 0, 1e-6f);
        if (c.scale == 0) {
            EXPECT_FLOAT_EQ(o->transform.position().y, 100);
        }
        // Box2D integrates velocity first: y = y0 - g s dt² n(n+1)/2.
        EXPECT_NEAR(o->transform.position().y, 100 - 9.81f * c.scale * dt() * dt() * 50 * 51 / 2,
                    1e-3f);
        // The next case starts at the same spot, so the old box has to be gone by then or the two
        // would collide.
        scene.Destroy(o);
        scene.RemoveDestroyed();
    }
}

TEST_F(Body2DTest, DragFollowsTheDampingFormula) {
    // Without gravity, drag is the only thing that changes the velocity.
    physics.SetGravity({0, 0});
    for (float drag : {0.f, 0.5f, 2.f, 10.f}) {
        Object* o = Box({0, 0});
        Body(o)->SetDrag(drag);
        Body(o)->SetAngularDrag(drag);
        Body(o)->SetVelocity({10, 0});
        Body(o)->SetAngularVelocity(100);
        Step(25);
        // Each step divides the speed by 1 + dt * drag. With drag 2 that is 1.04, and after 25
        // steps about 0.375 of the speed is left, so 10 becomes 3.75. Drag 0 gives a factor of 1
        // and must lose nothing.
        float k = std::pow(1.f / (1.f + dt() * drag), 25.f);
        EXPECT_NEAR(Body(o)->velocity().x, 10 * k, 1e-3f) << drag;
        EXPECT_NEAR(Body(o)->angularVelocity(), 100 * k, 1e-2f) << drag;
        scene.Destroy(o);
        scene.RemoveDestroyed();
    }
}

// Each box has one freedom locked and is pushed along it, and also along a free one. That shows
// both that the lock holds and that it does not stop the rest of the motion.
TEST_F(Body2DTest, FrozenAxesHoldInsideTheSolver) {
    Object* fx = Box({0, 10}, {1, 1}, RigidbodyType2D::Dynamic, "fx");
    Body(fx)->SetConstraints(FreezePositionX);
    Object* fy = Box({5, 10}, {1, 1}, RigidbodyType2D::Dynamic, "fy");
    Body(fy)->SetConstraints(FreezePositionY);
    Object* fr = Box({10, 10}, {1, 1}, RigidbodyType2D::Dynamic, "fr");
    Body(fr)->SetConstraints(FreezeRotation);
    Body(fr)->SetGravityScale(0);
    Step();
    for (int i = 0; i < 30; ++i) {
        Body(fx)->AddForce({500, 0});
        Body(fx)->AddTorque(5);
        Body(fy)->AddForce({20, 0});
        Body(fr)->AddTorque(50);
        // The push acts half a unit right of the centre, so it would turn a free body as well as
        // lift it.
        Body(fr)->AddForceAtPosition({0, 10}, {10.5f, 10});
        Step();
    }
    EXPECT_NEAR(fx->transform.position().x, 0, 1e-3f);
    EXPECT_LT(fx->transform.position().y, 9);       // still falls straight down
    EXPECT_GT(std::fabs(Body(fx)->rotation()), 1);  // and still turns
    EXPECT_NEAR(fy->transform.position().y, 10, 1e-3f);
    EXPECT_GT(fy->transform.position().x, 5.5f);
    EXPECT_NEAR(Body(fr)->rotation(), 0, 1e-4f);
    EXPECT_GT(fr->transform.position().y, 10.1f);  // the off-centre push still moves it
}

TEST_F(Body2DTest, KinematicBodiesIgnoreGravityAndForces) {
    Object* o = Box({0, 0}, {1, 1}, RigidbodyType2D::Kinematic);
    Body(o)->SetVelocity({1, 0});
    for (int i = 0; i < 50; ++i) {
        Body(o)->AddForce({0, 1000});
        Body(o)->AddTorque(1000);
        Step();
    }
    // 50 steps at 1 unit per second cover 1 unit: a kinematic body follows its velocity while
    // force, torque and gravity leave it alone.
    EXPECT_NEAR(o->transform.position().x, 1, 1e-4f);
    EXPECT_NEAR(o->transform.position().y, 0, 1e-6f);
    EXPECT_NEAR(Body(o)->rotation(), 0, 1e-6f);
}

TEST_F(Body2DTest, AutoMassFollowsAreaTimesDensity) {
    Object* o = Box({0, 0}, {2, 1});
    auto* rb = Body(o);
    auto* box = o->GetComponent<BoxCollider2D>();
    EXPECT_FLOAT_EQ(rb->mass(), 1);  // explicit mass by default
    rb->SetUseAutoMass(true);
    box->SetDensity(3);
    // The 2 x 1 box at density 3 weighs 6. No sync comes between SetDensity and this read, so the
    // mass must already be current.
    EXPECT_NEAR(rb->mass(), 6, 1e-4f);
    box->SetSize({2, 2});
    // Brings the new size into the world before the mass is read: 2 * 2 * 3 = 12.
    physics.SyncTransforms();
    EXPECT_NEAR(rb->mass(), 12, 1e-4f);
    // A collider on a child without a body of its own counts towards the parent's body. It adds 1
    // * 1 * 1, which makes 13.
    Object* child = scene.CreateObject("child", o);
    child->transform.SetLocalPosition({3, 0, 0});
    child->AddComponent<BoxCollider2D>()->SetDensity(1);
    physics.SyncTransforms();
    EXPECT_NEAR(rb->mass(), 13, 1e-4f);
    rb->SetUseAutoMass(false);
    // The explicit mass is set after automatic mass is turned off, and must then win over the 13
    // computed from the shapes.
    rb->SetMass(5);
    EXPECT_FLOAT_EQ(rb->mass(), 5);
}

// An outline of many convex pieces: the density reaches every piece, and the mass follows when
// the outline changes or goes.
TEST_F(Body2DTest, AutoMassOfAManyPieceOutlineFollowsItsChanges) {
    Object* o = Box({0, 0}, {1, 1});
    auto* rb = Body(o);
    rb->SetUseAutoMass(true);
    Object* comb = scene.CreateObject("comb", o);
    auto* poly = comb->AddComponent<PolygonCollider2D>();
    std::vector<Vector2> teeth{{0, 0}};  // 40 teeth of 0.5 x 1 on a 40 x 1 spine: area 60
    for (int i = 0; i < 40; ++i) {
        float x = static_cast<float>(i);
        teeth.insert(teeth.end(), {{x, 1}, {x, 2}, {x + 0.5f, 2}, {x + 0.5f, 1}});
    }
    teeth.push_back({40, 1});
    teeth.push_back({40, 0});
    std::reverse(teeth.begin(), teeth.end());  // counter-clockwise
    poly->SetPoints(teeth);
    poly->SetDensity(2);
    physics.SyncTransforms();
    // The 1 is the body's own unit box, which stays throughout; the comb adds its area of 60 times
    // density 2, giving 121.
    EXPECT_NEAR(rb->mass(), 1 + 2 * 60, 1e-2f);
    // The density was set before this outline, so the new pieces must inherit it: 1 + 2 * 4 = 9.
    poly->SetPoints({{0, 0}, {2, 0}, {2, 2}, {0, 2}});
    physics.SyncTransforms();
    EXPECT_NEAR(rb->mass(), 1 + 2 * 4, 1e-3f);
    // Destroys the collider component, not its object, so the mass has to fall back to the box
    // alone.
    scene.Destroy(poly);
    scene.RemoveDestroyed();
    physics.SyncTransforms();
    EXPECT_NEAR(rb->mass(), 1, 1e-4f);
}

TEST_F(Body2DTest, PoseGoesToTheObjectAndMovingTheObjectTeleports) {
    Object* o = Box({0, 5});
    Body(o)->SetGravityScale(0);
    // Any angular drag would slow the spin, and 90 degrees per second would then fall short of 90
    // degrees after the 50 steps.
    Body(o)->SetAngularDrag(0);
    Body(o)->SetAngularVelocity(90);
    Step(50);
    EXPECT_NEAR(o->transform.eulerAngles().z, 90, 0.5f);
    // The written pose wins over the one the body had from simulation, and z, which 2D physics
    // does not use, must survive the write-back.
    o->transform.SetPosition({20, 30, 1});
    Step();
    EXPECT_NEAR(Body(o)->position().x, 20, 1e-4f);
    EXPECT_NEAR(Body(o)->position().y, 30, 1e-4f);
    EXPECT_FLOAT_EQ(o->transform.position().z, 1);  // depth is left alone
}

TEST_F(Body2DTest, ChildCollidersFollowTheChildPoseAndScale) {
    Object* o = scene.CreateObject("body");
    auto* rb = o->AddComponent<Rigidbody2D>();
    rb->SetGravityScale(0);
    Object* arm = scene.CreateObject("arm", o);
    arm->transform.SetLocalPosition({3, 0, 0});
    arm->transform.SetLocalScale({2, 1, 1});
    arm->AddComponent<BoxCollider2D>();
    Step();
    // The arm's unit box is doubled in x and centred at 3, so it spans 2 to 4: 3.9 is inside and
    // 4.1 outside.
    EXPECT_EQ(physics.OverlapPoint({3.9f, 0}), arm->GetComponent<Collider2D>());
    EXPECT_EQ(physics.OverlapPoint({4.1f, 0}), nullptr);
    EXPECT_EQ(arm->GetComponent<Collider2D>()->attachedRigidbody(), rb);
    // Turning the body swings the arm from (3, 0) to (0, 3). The queries run without a step, so
    // they must pick up the new pose themselves.
    rb->SetRotation(90);  // about the body's origin
    EXPECT_NE(physics.OverlapPoint({0, 3}), nullptr);
    EXPECT_EQ(physics.OverlapPoint({3, 0}), nullptr);
    arm->transform.SetLocalPosition({-3, 0, 0});  // rotated 90°: now below the body
    EXPECT_NE(physics.OverlapPoint({0, -3}), nullptr);
}

TEST_F(Body2DTest, MovePositionAndRotationReachTheTargetInOneStep) {
    Object* o = Box({0, 0}, {1, 1}, RigidbodyType2D::Kinematic);
    Object* pushed = Box({1.5f, 0});
    Body(pushed)->SetGravityScale(0);
    // To cover 1 unit in one step of 0.02 seconds the body has to travel at 50 units per second.
    // That speed must be gone after the step, or the next five would carry it far past the target.
    Body(o)->MovePosition({1, 0});
    Body(o)->MoveRotation(45);
    Step();
    EXPECT_NEAR(Body(o)->position().x, 1, 1e-4f);
    EXPECT_NEAR(Body(o)->rotation(), 45, 1e-3f);
    EXPECT_NEAR(Body(o)->velocity().x, 0, 1e-6f);  // the move does not keep going
    Step(5);
    EXPECT_NEAR(Body(o)->position().x, 1, 1e-4f);
    // The pushed box starts at 1.5 with its left face at 1, inside the path of the mover, so a
    // real sweep has to shove it along.
    EXPECT_GT(pushed->transform.position().x, 1.6f);  // swept, not teleported
}

TEST_F(Body2DTest, UnsimulatedBodyTakesNoPart) {
    Ground();
    Object* o = Box({0, 3});
    Body(o)->SetSimulated(false);
    auto* rec = o->AddComponent<Recorder>();
    Step(100);
    EXPECT_FLOAT_EQ(o->transform.position().y, 3);
    EXPECT_EQ(physics.OverlapPoint({0, 3}), nullptr);
    Body(o)->SetSimulated(true);
    // The fall begins only now, from the height kept while unsimulated. The recorder was attached
    // before that, and the landing must count as a single first touch.
    Step(100);
    EXPECT_NEAR(o->transform.position().y, 0.5f, 0.05f);
    EXPECT_EQ(rec->collisionEnter, 1);
}

TEST_F(Body2DTest, InactiveObjectsLeaveTheSimulation) {
    Object* o = Box({0, 3});
    Step();
    EXPECT_EQ(physics.bodyCount(), 1);
    o->SetActive(false);
    Step(10);
    // An inactive object has no body in the world at all, unlike one that is merely asleep.
    EXPECT_EQ(physics.bodyCount(), 0);
    EXPECT_EQ(physics.OverlapPoint(o->transform.position().xy()), nullptr);
    // Read after the ten inactive steps, so a single step after reactivation must already bring
    // the box lower.
    float y = o->transform.position().y;
    o->SetActive(true);
    Step();
    EXPECT_EQ(physics.bodyCount(), 1);
    EXPECT_LT(o->transform.position().y, y);  // picks up where it was
}

TEST_F(Body2DTest, SleepAndWake) {
    Ground();
    Object* o = Box({0, 0.5f});
    // The box starts at its resting height, so the two seconds are spent nearly motionless and are
    // long enough for it to fall asleep.
    Step(100);
    EXPECT_TRUE(Body(o)->IsSleeping());
    Body(o)->WakeUp();
    EXPECT_FALSE(Body(o)->IsSleeping());
    // Both velocities are cleared so that the point velocity below comes from the spin alone.
    Body(o)->SetAngularVelocity(0);
    Body(o)->SetVelocity({0, 0});
    EXPECT_EQ(Body(o)->GetPointVelocity({1, 1}), Vector2(0, 0));
    Body(o)->SetAngularVelocity(180);
    // The point lies 1 unit right of the centre at (0, 0.5). At 180 degrees, or π radians, per
    // second it moves straight up at 3.14159; the result is in units per second although the spin
    // is set in degrees.
    Vector2 v = Body(o)->GetPointVelocity({1, 0.5f});
    EXPECT_NEAR(v.y, 3.14159f, 1e-3f);
}

TEST_F(Body2DTest, BadNumbersAreRejectedWithALogLine) {
    LogCapture log;
    Object* o = Box({0, 0});
    float nan = std::nanf("");
    auto* rb = Body(o);
    rb->AddForce({nan, 0});
    rb->AddForceAtPosition({1, 0}, {0, nan});
    rb->AddTorque(INFINITY);
    rb->SetVelocity({0, nan});
    rb->SetPosition({nan, 0});
    rb->SetMass(-1);
    rb->SetMass(nan);
    rb->MovePosition({INFINITY, 0});
    rb->SetGravityScale(nan);
    // Nine bad calls give nine lines, so each is reported once and none silently dropped.
    // Rejecting them at the setter keeps NaN from spreading through the solver.
    EXPECT_EQ(log.lines.size(), 9u);
    Step(10);
    EXPECT_TRUE(o->transform.position().isFinite());
    EXPECT_TRUE(rb->velocity().isFinite());
    // Moving the object itself to NaN is ignored too.
    o->transform.SetPosition({nan, 0, 0});
    Step();
    EXPECT_TRUE(rb->position().isFinite());
}

}  // namespace
}  // namespace bw::test

namespace bw::test {
namespace {

// A ball on a plank turned by a negative angle (clockwise, right end low) rolls to the right,
// whichever way the plank got its angle: set on the object, or through a kinematic rotate-to.
TEST_F(PhysicsTest, BallRollsDownhillOnAClockwisePlank) {
    for (bool viaBody : {false, true}) {
        // A fresh scene for each pass keeps the first plank and ball out of the second.
        Scene local;
        Object* plank = local.CreateObject("plank");
        auto* rb = plank->AddComponent<Rigidbody2D>();
        rb->SetBodyType(viaBody ? RigidbodyType2D::Kinematic : RigidbodyType2D::Static);
        plank->AddComponent<BoxCollider2D>()->SetSize({20, 0.5f});
        if (viaBody) {
            // The turn is carried out by the first step, while the ball is still falling, whereas
            // the other branch has the plank tilted from the start.
            rb->MoveRotation(-20);
        } else {
            plank->transform.SetEulerAngles({0, 0, -20});
        }
        Object* ball = local.CreateObject("ball");
        ball->transform.SetPosition({0, 1.5f, 0});
        ball->AddComponent<Rigidbody2D>();
        ball->AddComponent<CircleCollider2D>()->SetRadius(0.5f);
        for (int i = 0; i < 120; ++i) local.Frame(0.02f);
        if (viaBody) rb->SetAngularVelocity(0);
        EXPECT_GT(ball->transform.position().x, 1.0f)
            << (viaBody ? "rotated by the body" : "rotated object");
        // The angle is read back in the range from 0 up, so -20 appears as 340. This also shows
        // that the plank held its tilt under the ball.
        EXPECT_NEAR(plank->transform.eulerAngles().z, 340, 0.5f);
    }
}

}  // namespace
}  // namespace bw::test
