/*
 * Checks point and ray queries against the 2D world: what they find, in which order, and how
 * filters narrow it. Most tests query straight after building objects, without a step, so the
 * queries themselves have to bring the world up to date. Points are ordered by the depth of the
 * object and rays by distance. Triggers, layer masks, maximum distance and unusable directions are
 * covered too.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"

namespace bw::test {
namespace {

using QueriesTest = PhysicsTest;

TEST_F(QueriesTest, OverlapPointAllFindsEveryColliderUnderThePointNearestFirst) {
    Object* back = Box({0, 0}, {4, 4}, RigidbodyType2D::Static, "back");
    // Box places objects by x and y, so depth is set afterwards. The depths are 0, 0.5, 1 and 2
    // for front, trigger, mid and back, which is the expected order and differs from the creation
    // order.
    back->transform.SetPosition({0, 0, 2});
    Object* mid = Box({0.5f, 0}, {2, 2}, RigidbodyType2D::Static, "mid");
    mid->transform.SetPosition({0.5f, 0, 1});
    Object* front = Ball({0, 0}, 1, "front");
    Body(front)->SetGravityScale(0);
    Object* trigger = Box({0, 0}, {1, 1}, RigidbodyType2D::Static, "trigger");
    trigger->transform.SetPosition({0, 0, 0.5f});
    trigger->GetComponent<Collider2D>()->SetTrigger(true);
    Box({5, 0}, {1, 1}, RigidbodyType2D::Static, "elsewhere");

    auto names = [](const std::vector<Collider2D*>& cs) {
        std::vector<std::string> n;
        for (auto* c : cs) n.push_back(c->object()->name);
        return n;
    };
    EXPECT_EQ(names(physics.OverlapPointAll({0.1f, 0.1f})),
              (std::vector<std::string>{"front", "trigger", "mid", "back"}));
    EXPECT_EQ(physics.OverlapPoint({0.1f, 0.1f}), front->GetComponent<Collider2D>());
    // This switch belongs to the physics world rather than to one call, so it stays off for the
    // remaining queries of the test.
    physics.queriesHitTriggers = false;
    EXPECT_EQ(names(physics.OverlapPointAll({0.1f, 0.1f})), (std::vector<std::string>{"front", "mid", "back"}));
    mid->SetLayer(5);
    // The mask has one bit per layer: 1u << 5 selects layer 5 alone, and 0 selects no layer at
    // all.
    EXPECT_EQ(names(physics.OverlapPointAll({0.1f, 0.1f}, 1u << 5)), (std::vector<std::string>{"mid"}));
    EXPECT_TRUE(physics.OverlapPointAll({0.1f, 0.1f}, 0).empty());
    EXPECT_EQ(physics.OverlapPoint({20, 20}), nullptr);
}

TEST_F(QueriesTest, RaycastAllReportsOneHitPerColliderInDistanceOrder) {
    // The far box is created before the near one, so hits returned in creation order would fail.
    Box({6, 0}, {1, 1}, RigidbodyType2D::Static, "far");
    Box({2, 0}, {1, 1}, RigidbodyType2D::Static, "near");
    Object* ball = Ball({4, 0}, 0.5f, "ball");
    Body(ball)->SetGravityScale(0);
    Box({4, 5}, {1, 1}, RigidbodyType2D::Static, "off the ray");
    auto hits = physics.RaycastAll({0, 0}, {1, 0});
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].collider->object()->name, "near");
    EXPECT_EQ(hits[1].collider->object()->name, "ball");
    EXPECT_EQ(hits[2].collider->object()->name, "far");
    // Hits lie on the surface facing the origin: 2 - 0.5 = 1.5 for the near box, 4 - 0.5 = 3.5 for
    // the ball and 6 - 0.5 = 5.5 for the far box.
    EXPECT_NEAR(hits[0].distance, 1.5f, 0.02f);
    EXPECT_NEAR(hits[1].distance, 3.5f, 0.02f);
    EXPECT_NEAR(hits[2].point.x, 5.5f, 0.02f);
    EXPECT_NEAR(hits[0].normal.x, -1, 1e-3f);
    EXPECT_EQ(hits[1].rigidbody, Body(ball));
    // A static box built by the fixture has no Rigidbody2D, so its hit carries a null body and
    // callers have to check before using it.
    EXPECT_EQ(hits[0].rigidbody, nullptr);

    EXPECT_EQ(physics.RaycastAll({0, 0}, {1, 0}, 3).size(), 1u);  // within the distance only
    auto first = physics.Raycast({0, 0}, {2, 0});                  // direction need not be unit
    ASSERT_TRUE(first);
    EXPECT_EQ(first->collider->object()->name, "near");
    EXPECT_FALSE(physics.Raycast({0, 0}, {-1, 0}));
    // A zero or NaN direction gives no hit instead of an error.
    EXPECT_FALSE(physics.Raycast({0, 0}, {0, 0}));
    EXPECT_FALSE(physics.Raycast({0, 0}, {std::nanf(""), 0}));
}

TEST_F(QueriesTest, RayStartingInsideAColliderHitsItAtTheOrigin) {
    Box({0, 0}, {2, 2}, RigidbodyType2D::Static, "around");
    Box({3, 0}, {1, 1}, RigidbodyType2D::Static, "ahead");
    auto hits = physics.RaycastAll({0, 0}, {1, 0});
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].collider->object()->name, "around");
    // The distance is exactly 0, not the distance to the far wall, and the ray still goes on to
    // the collider ahead.
    EXPECT_EQ(hits[0].distance, 0);
    EXPECT_EQ(hits[1].collider->object()->name, "ahead");
}

TEST_F(QueriesTest, QueriesSeeObjectsMovedSinceTheLastStep) {
    Object* o = Box({0, 0}, {1, 1}, RigidbodyType2D::Static, "moved");
    Step();
    // No step follows the move, so both queries must see the new pose: the old place empty and the
    // new one filled.
    o->transform.SetPosition({10, 0, 0});
    EXPECT_EQ(physics.OverlapPoint({0, 0}), nullptr);
    EXPECT_NE(physics.OverlapPoint({10, 0}), nullptr);
}

}  // namespace
}  // namespace bw::test
