/*
 * Runs small scenes through fixed steps and checks what touching colliders report and how they
 * move. Recorder components are added before stepping and collect the trigger and collision
 * callbacks, which the tests then compare by count, by log or by the first collision's data.
 * Further tests cover layer filtering, shapes built from concave or degenerate outlines, and the
 * effect of materials. The fixture supplies the scene, the physics world and the helpers that
 * place bodies and advance time.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "engine/physics2d/ChainCollider2D.h"
#include "engine/physics2d/EdgeCollider2D.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "tests/support/LogCapture.h"

namespace bw::test {
namespace {

// Both helpers return the object before any step has run, so a test can still add a Recorder or
// change a name or layer and have it count from the first contact.
class ContactsTest : public PhysicsTest {
protected:
    // A static trigger box at the origin and a body that flies through it at 5 units/s.
    Object* Trigger(Vector2 pos, Vector2 size) {
        Object* t = Box(pos, size, RigidbodyType2D::Static, "trigger");
        t->GetComponent<Collider2D>()->SetTrigger(true);
        return t;
    }
    Object* Flyer(Vector2 from, Vector2 v) {
        Object* o = Box(from, {0.5f, 0.5f}, RigidbodyType2D::Dynamic, "flyer");
        // Without gravity the flyer keeps a straight path, or stays put when its velocity is zero.
        Body(o)->SetGravityScale(0);
        Body(o)->SetVelocity(v);
        return o;
    }
};

TEST_F(ContactsTest, TriggerReportsEnterOnceStayEveryStepExitOnce) {
    Object* t = Trigger({0, 0}, {2, 2});
    auto* onTrigger = t->AddComponent<Recorder>();
    Object* f = Flyer({-3, 0}, {5, 0});
    auto* onFlyer = f->AddComponent<Recorder>();
    int overlapping = 0;
    for (int i = 0; i < 80; ++i) {
        Step();
        float x = f->transform.position().x;
        // Half widths 1 and 0.25 add up to 1.25, so the boxes overlap while their centres are
        // closer than that.
        if (std::fabs(x) < 1.25f) ++overlapping;
    }
    for (Recorder* r : {onTrigger, onFlyer}) {
        EXPECT_EQ(r->triggerEnter, 1);
        EXPECT_EQ(r->triggerExit, 1);
        // The step that reports enter is not a stay, hence the minus one; the tolerance of 2
        // allows for the steps at either boundary.
        EXPECT_NEAR(r->triggerStay, overlapping - 1, 2);
        EXPECT_EQ(r->collisionEnter, 0);  // a trigger never collides
    }
    EXPECT_EQ(onTrigger->log, (std::vector<std::string>{"enter flyer", "exit flyer"}));
    EXPECT_NEAR(Body(f)->velocity().x, 5, 1e-4f);  // passed through untouched
}

// The collider sits on a child object without a Rigidbody2D of its own and belongs to the parent's
// body. One landing must therefore reach a Recorder on each of the two objects.
TEST_F(ContactsTest, CallbacksReachTheColliderObjectAndTheBodyObject) {
    Ground();
    Object* body = scene.CreateObject("cart");
    body->transform.SetPosition({0, 3, 0});
    body->AddComponent<Rigidbody2D>();
    auto* onBody = body->AddComponent<Recorder>();
    Object* wheel = scene.CreateObject("wheel", body);
    wheel->transform.SetLocalPosition({0, -1, 0});
    wheel->AddComponent<CircleCollider2D>();
    auto* onWheel = wheel->AddComponent<Recorder>();
    Step(100);
    EXPECT_EQ(onBody->collisionEnter, 1);
    EXPECT_EQ(onWheel->collisionEnter, 1);
    // The members starting with "other" name the receiver's own side, here the wheel's collider
    // and the cart's body. The plain collider and rigidbody name what was hit.
    EXPECT_EQ(onWheel->firstCollision.otherCollider, wheel->GetComponent<Collider2D>());
    EXPECT_EQ(onWheel->firstCollision.otherRigidbody, body->GetComponent<Rigidbody2D>());
    EXPECT_EQ(onWheel->firstCollision.rigidbody, nullptr);  // the ground has no body
}

TEST_F(ContactsTest, CollisionCarriesPointsNormalAndImpulse) {
    Object* g = Ground();
    auto* onGround = g->AddComponent<Recorder>();
    Object* b = Box({0, 2});
    auto* onBox = b->AddComponent<Recorder>();
    Step(60);
    ASSERT_EQ(onBox->collisionEnter, 1);
    const Collision2D& c = onBox->firstCollision;
    EXPECT_EQ(c.collider, g->GetComponent<Collider2D>());
    // The flat side of a box resting on flat ground touches at two points.
    EXPECT_EQ(c.contacts.size(), 2u);
    EXPECT_NEAR(c.normal.y, 1, 1e-4f);  // points at the receiver: the box is pushed up
    EXPECT_GT(c.normalImpulse, 0);
    EXPECT_GT(c.relativeVelocity.y, 4);  // the ground, seen from the falling box, comes up fast
    for (const ContactPoint2D& p : c.contacts) EXPECT_NEAR(p.point.y, 0, 0.02f);
    // The same contact seen from the ground has the normal turned round.
    EXPECT_NEAR(onGround->firstCollision.normal.y, -1, 1e-4f);
    EXPECT_GT(onBox->collisionStay, 5);
    // Moving the box away by its transform must end the contact just as leaving by motion would,
    // with one exit on each side.
    b->transform.SetPosition({0, 10, 0});
    Step(2);
    EXPECT_EQ(onBox->collisionExit, 1);
    EXPECT_EQ(onGround->collisionExit, 1);
}

TEST_F(ContactsTest, ExitIsReportedWhenTheOtherSideIsDestroyedOrDisabled) {
    Object* t = Trigger({0, 0}, {4, 4});
    auto* rec = t->AddComponent<Recorder>();
    // Both flyers start at rest inside the trigger, which reaches 2 units from the origin, so
    // neither can leave by moving.
    Object* a = Flyer({0, 0}, {0, 0});
    // The log holds names, so they are set before the step that reports the enter.
    a->name = "a";
    Object* b = Flyer({1, 0}, {0, 0});
    b->name = "b";
    Step(2);
    EXPECT_EQ(rec->triggerEnter, 2);
    scene.Destroy(a);
    Step();
    b->GetComponent<Collider2D>()->SetEnabled(false);
    // No step runs between disabling b and this check, so its exit must be reported by then.
    EXPECT_EQ(rec->log, (std::vector<std::string>{"enter a", "enter b", "exit a", "exit b"}));
    // Further steps must not report the same exits again.
    Step(3);
    EXPECT_EQ(rec->triggerExit, 2);
}

TEST_F(ContactsTest, LayersThatIgnoreEachOtherPassThrough) {
    struct Case {
        bool ignore;
        bool rests;
    } cases[] = {{false, true}, {true, false}};
    for (auto c : cases) {
        // Each case gets its own scene, so bodies and the ignore setting do not carry over to the
        // next.
        Scene s;
        Physics2D& p = Physics2D::Of(s);
        p.IgnoreLayerCollision(14, 15, c.ignore);
        EXPECT_EQ(p.GetIgnoreLayerCollision(15, 14), c.ignore);  // symmetric
        Object* g = s.CreateObject("ground");
        g->SetLayer(14);
        g->transform.SetPosition({0, -0.5f, 0});
        g->AddComponent<BoxCollider2D>()->SetSize({20, 1});
        Object* b = s.CreateObject("box");
        b->SetLayer(15);
        b->transform.SetPosition({0, 1, 0});
        b->AddComponent<Rigidbody2D>();
        b->AddComponent<BoxCollider2D>();
        for (int i = 0; i < 60; ++i) s.RunFixedStep();
        // The ground's top is at -0.5 + 0.5 = 0. A resting box keeps its centre above that, while
        // one that passes through has fallen below it.
        EXPECT_EQ(b->transform.position().y > 0, c.rests) << c.ignore;
    }
}

// Nothing moves here, so each enter or exit after the first comes from the layer change alone.
// Layers 3 and 4 are set to ignore each other before either object uses them.
TEST_F(ContactsTest, ChangingLayersRefiltersTouchingPairs) {
    physics.IgnoreLayerCollision(3, 4);
    Object* t = Trigger({0, 0}, {4, 4});
    t->SetLayer(3);
    auto* rec = t->AddComponent<Recorder>();
    Object* f = Flyer({0, 0}, {0, 0});
    Step(2);
    EXPECT_EQ(rec->triggerEnter, 1);
    f->SetLayer(4);
    Step(2);
    EXPECT_EQ(rec->triggerExit, 1);
    // Layer 0 is not ignored by layer 3, so the pair touches again and counts as a second enter.
    f->SetLayer(0);
    Step(2);
    EXPECT_EQ(rec->triggerEnter, 2);
}

TEST_F(ContactsTest, ConcaveLOutlineCollidesAsAnL) {
    // An L: a 3×1 foot with a 1×3 post on its left; the square above the foot's right part is empty.
    Object* l = scene.CreateObject("L");
    auto* poly = l->AddComponent<PolygonCollider2D>();
    poly->SetPoints({{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}});
    Step();
    // The outline is concave, so it has to be split into at least two convex shapes.
    EXPECT_GE(poly->shapeCount(), 2);
    // The foot is 3 * 1 and the post above it adds 1 * 2, together 5.
    EXPECT_NEAR(poly->area(), 5, 1e-3f);
    EXPECT_EQ(physics.OverlapPoint({0.5f, 2.5f}), poly);
    EXPECT_EQ(physics.OverlapPoint({2.5f, 0.5f}), poly);
    EXPECT_EQ(physics.OverlapPoint({2, 2}), nullptr);  // the notch is empty
    Object* inNotch = Ball({2, 5}, 0.3f, "in notch");
    Object* onPost = Ball({0.5f, 5}, 0.3f, "on post");
    Step(100);
    // The foot's top at 1 plus the radius 0.3 gives 1.3; a hull around the L would hold the ball
    // higher. On the post it is 3 + 0.3 = 3.3.
    EXPECT_NEAR(inNotch->transform.position().y, 1.3f, 0.05f);  // came down onto the foot
    EXPECT_NEAR(onPost->transform.position().y, 3.3f, 0.05f);
}

TEST_F(ContactsTest, SeveralPathsAndHolesInInputAreTolerated) {
    LogCapture log;
    Object* o = scene.CreateObject("shape");
    auto* poly = o->AddComponent<PolygonCollider2D>();
    poly->SetPath(0, {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    poly->SetPath(1, {{5, 0}, {6, 0}, {6, 1}});
    poly->SetPath(2, {{8, 0}, {8, 0}, {8.0001f, 0}});  // fewer than 3 distinct points
    poly->SetPath(3, {{9, 0}, {10, 0}, {11, 0}});       // collinear: no area
    Step();
    // The square and the triangle give one shape each; the two degenerate paths give none and do
    // not spoil the valid ones.
    EXPECT_EQ(poly->shapeCount(), 2);
    EXPECT_EQ(log.lines.size(), 1u);  // one line for the collider's build
    // This point lies in the triangle of path 1, whose slanted side is at height 0.9 where x is
    // 5.9.
    EXPECT_NE(physics.OverlapPoint({5.9f, 0.1f}), nullptr);
}

// Each collider here is degenerate in its own way: zero width, zero radius, a NaN coordinate,
// sizes around 0.001, or a single point. All must end up with no shapes.
TEST_F(ContactsTest, DegenerateShapesAreRejectedWithoutCrashing) {
    LogCapture log;
    float nan = std::nanf("");
    Object* a = Box({0, 0}, {0, 1});
    Object* b = Ball({3, 0}, 0);
    Object* c = scene.CreateObject("nan poly");
    c->AddComponent<PolygonCollider2D>()->SetPoints({{0, 0}, {nan, 1}, {1, 1}});
    Object* d = scene.CreateObject("tiny");
    d->AddComponent<PolygonCollider2D>()->SetPoints({{0, 0}, {0.001f, 0}, {0, 0.001f}});
    Object* e = scene.CreateObject("chain");
    e->AddComponent<ChainCollider2D>()->SetPoints({{0, 0}, {0.001f, 0}, {0.002f, 0}});
    Object* f = scene.CreateObject("edge");
    f->AddComponent<EdgeCollider2D>()->SetPoints({{1, 1}});
    Step(5);
    for (Object* o : {a, b, c, d, e, f}) EXPECT_EQ(o->GetComponent<Collider2D>()->shapeCount(), 0) << o->name;
    // Six colliders give six lines over five steps, so a rejected shape is logged once and not on
    // every step.
    EXPECT_EQ(log.lines.size(), 6u);
    // The bodies without shapes still fall; the world is intact.
    EXPECT_LT(a->transform.position().y, 0);
    // A valid size makes the collider usable again; its shape is there after the next step.
    a->GetComponent<BoxCollider2D>()->SetSize({1, 1});
    Step();
    EXPECT_EQ(a->GetComponent<Collider2D>()->shapeCount(), 1);
}

TEST_F(ContactsTest, ChainGroundIsSolidFromAboveAndEdgesFromBothSides) {
    Object* g = scene.CreateObject("ground");
    g->AddComponent<ChainCollider2D>()->SetPoints({{-10, 0}, {-2, 0}, {0, -0.5f}, {2, 0}, {10, 0}});
    Object* wall = scene.CreateObject("wall");
    // The balls start 2 units to either side of this upright edge and move towards it at 10
    // units/s, so without it they would cross x = 5 after 0.2 seconds.
    wall->AddComponent<EdgeCollider2D>()->SetPoints({{5, 0}, {5, 10}});
    Object* ball = Ball({-5, 2});
    Object* fromLeft = Ball({3, 1});
    Body(fromLeft)->SetVelocity({10, 0});
    Object* fromRight = Ball({7, 1});
    Body(fromRight)->SetVelocity({-10, 0});
    Step(60);
    EXPECT_NEAR(ball->transform.position().y, 0.5f, 0.05f);
    EXPECT_LT(fromLeft->transform.position().x, 5);
    EXPECT_GT(fromRight->transform.position().x, 5);
}

TEST_F(ContactsTest, MaterialsSetFrictionAndBounce) {
    // The first value is friction, the second bounce.
    auto ice = std::make_shared<PhysicsMaterial2D>(PhysicsMaterial2D{0, 0});
    auto rubber = std::make_shared<PhysicsMaterial2D>(PhysicsMaterial2D{1, 0.9f});
    Object* g = Ground();
    // The ground's own bounce is 0, so the ball can only rebound if its rubber counts in the
    // combined value.
    g->GetComponent<Collider2D>()->SetSharedMaterial(ice);
    Object* slider = Box({-5, 0.5f});
    slider->GetComponent<Collider2D>()->SetSharedMaterial(ice);
    Body(slider)->SetVelocity({4, 0});
    Object* bouncer = Ball({5, 3});
    bouncer->GetComponent<Collider2D>()->SetSharedMaterial(rubber);
    float highest = 0;
    bool landed = false;
    for (int i = 0; i < 100; ++i) {
        Step();
        float y = bouncer->transform.position().y;
        if (Body(bouncer)->velocity().y > 0) landed = true;
        // Heights count only once the ball has moved upwards; otherwise its starting height of 3
        // would satisfy the check below.
        if (landed) highest = std::max(highest, y);
    }
    EXPECT_NEAR(Body(slider)->velocity().x, 4, 0.01f);  // no friction on ice
    EXPECT_GT(highest, 1.5f);                           // bounced back up most of the way
}

}  // namespace
}  // namespace bw::test
