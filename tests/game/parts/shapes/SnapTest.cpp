/*
 * Checks that a held part brought near another part's snap point turns and moves to meet it, and
 * that parts nobody holds stay put. Block builds a part with a snap point as a child object, Hold
 * sets the flag on its collision wakers, and physics steps let the snap act. The result is read
 * from the bodies, the points' world positions and the log.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/Object.h"
#include "game/history/CollisionWaker.h"
#include "game/parts/shapes/Snap.h"
#include "tests/game/core/WorldFixture.h"
#include "tests/support/LogCapture.h"

namespace bw {
namespace {

class SnapTest : public test::WorldFixture {
protected:
    // A block with a snap point `at` in its own space, free of gravity so that only the snap
    // moves it.
    Part* Block(Vector2 pos, float rotation, Vector2 at) {
        Part* p = Add(9, pos.x, pos.y);
        // The first body is the one that the tests move and measure.
        Rigidbody2D* rb = p->partBodies[0].get();
        rb->SetBodyType(RigidbodyType2D::Dynamic);
        rb->SetGravityScale(0);
        rb->SetRotation(rotation);
        Object* point = scene.CreateObject("Snap", p->object());
        // The point is a child, so it turns with the block: at 30 degrees a point at (0.5, 0) sits
        // at about (0.43, 0.25) from the block's centre.
        point->transform.SetLocalPosition({at.x, at.y, 0});
        point->AddComponent<CircleCollider2D>()->SetRadius(0.1f);
        // As a trigger the circle reports overlaps without pushing the other block away.
        point->GetComponent<CircleCollider2D>()->SetTrigger(true);
        point->AddComponent<Snap>();
        return p;
    }
    static Vector2 SnapPoint(Part& p) {
        return p.object()->GetComponentInChildren<Snap>()->transform().position().xy();
    }
    static void Hold(Part& p, bool held) {
        // Entries in the list can be null, hence the test.
        for (auto& w : p.GetCollisionWakers())
            if (w) w->holding = held;
    }
};

TEST_F(SnapTest, AHeldPartDropsAlignedWithBothPointsTogether) {
    Part* fixedPart = Block({4, 0}, 0, {-0.5f, 0});
    Part* held = Block({0, 0}, 30, {0.5f, 0});
    Hold(*held, true);
    Step();
    test::LogCapture log;
    // The drag brings the held part's point onto the other's.
    Vector2 gap = SnapPoint(*fixedPart) - SnapPoint(*held);
    // Moving the body by the gap between the points moves its own point by the same amount. The
    // extra 0.05 each way leaves them about 0.07 apart, so the snap still has something to close.
    held->partBodies[0]->SetPosition(held->partBodies[0]->position() + gap + Vector2{0.05f, 0.05f});
    Step(2);
    EXPECT_NEAR(held->partBodies[0]->rotation(), fixedPart->partBodies[0]->rotation(), 0.5f);
    Vector2 a = SnapPoint(*held), b = SnapPoint(*fixedPart);
    EXPECT_NEAR(a.x, b.x, 0.02f);
    EXPECT_NEAR(a.y, b.y, 0.02f);
    EXPECT_TRUE(log.Contains("Snap " + held->object()->name + " To " + fixedPart->object()->name));
}

TEST_F(SnapTest, PointsOfPartsNobodyHoldsLeaveThemWhereTheyAre) {
    Part* a = Block({4, 0}, 0, {-0.5f, 0});
    Part* b = Block({3.05f, 0.05f}, 30, {0.5f, 0});
    Step();
    Vector2 before = b->partBodies[0]->position();
    test::LogCapture log;
    Step(2);
    EXPECT_NEAR(b->partBodies[0]->position().x, before.x, 1e-3f);
    // Compared with the starting 30 and not with a value read later, so a turn during the first
    // step would show as well.
    EXPECT_NEAR(b->partBodies[0]->rotation(), 30, 0.5f);
    EXPECT_FALSE(log.Contains("Snap "));
    (void)a;
}

}  // namespace
}  // namespace bw
