/*
 * Checks the outline drawn around a part and the collision layer the part uses while it is held.
 * Outline points are computed from an object's colliders and tested without a world; the line's
 * width, material and visibility are then tested on real parts as selection and x-ray change. The
 * holding tests drag one beam towards another in a paused world, where the collide mode decides
 * whether the held part changes layer and passes through or stays on its layer and is stopped.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/render/LineRenderer.h"
#include "game/history/CollisionWaker.h"
#include "tests/game/core/WorldFixture.h"

namespace bw {
namespace {

using test::WorldFixture;

TEST(CollisionWakerOutline, FollowsTheLastColliderAtDepthAQuarterInFront) {
    Scene scene;
    struct Case {
        const char* name;
        std::function<void(Object&)> add;
        std::vector<Vector3> expectFirst;  // the first points
        size_t count;
    };
    // Box and polygon end differently. The box gives its four corners counter-clockwise from the
    // top left and does not repeat the first: size {2, 1} at offset {1, 0} spans x 0 to 2 and y
    // -0.5 to 0.5. The triangle's three points become four because the first is added again.
    const Case cases[] = {
        {"box",
         [](Object& o) {
             auto* b = o.AddComponent<BoxCollider2D>();
             b->SetSize({2, 1});
             b->SetOffset({1, 0});
         },
         {{0, 0.5f, -0.25f}, {0, -0.5f, -0.25f}, {2, -0.5f, -0.25f}, {2, 0.5f, -0.25f}},
         4},
        {"polygon closes on its first point",
         [](Object& o) {
             o.AddComponent<PolygonCollider2D>()->SetPoints({{0, 0}, {1, 0}, {0, 1}});
         },
         {{0, 0, -0.25f}, {1, 0, -0.25f}, {0, 1, -0.25f}, {0, 0, -0.25f}},
         4},
        {"circle of 33 points from the top",
         [](Object& o) { o.AddComponent<CircleCollider2D>()->SetRadius(2); },
         {{0, 2, -0.25f}},
         33},
        {"circle after a box replaces it",
         [](Object& o) {
             o.AddComponent<BoxCollider2D>();
             o.AddComponent<CircleCollider2D>()->SetRadius(1);
         },
         {{0, 1, -0.25f}},
         33},
        {"triggers are left out",
         [](Object& o) { o.AddComponent<BoxCollider2D>()->SetTrigger(true); },
         {},
         0},
    };
    for (const Case& c : cases) {
        Object* o = scene.CreateObject(c.name);
        c.add(*o);
        auto pts = CollisionWaker::OutlineOf(*o);
        ASSERT_EQ(pts.size(), c.count) << c.name;
        // For the circles just the top point is listed; the block below checks the rest of the
        // turn by its quarter and its end.
        for (size_t i = 0; i < c.expectFirst.size(); ++i) {
            EXPECT_NEAR(pts[i].x, c.expectFirst[i].x, 1e-5f) << c.name << " point " << i;
            EXPECT_NEAR(pts[i].y, c.expectFirst[i].y, 1e-5f) << c.name << " point " << i;
            EXPECT_FLOAT_EQ(pts[i].z, -0.25f) << c.name;
        }
        if (c.count == 33) {
            // A quarter turn (8 steps of 11.25°) goes counter-clockwise to (-r, 0); the loop
            // closes.
            float r = pts[0].y;
            EXPECT_NEAR(pts[8].x, -r, 1e-5f) << c.name;
            EXPECT_NEAR(pts[8].y, 0, 1e-5f) << c.name;
            EXPECT_NEAR(pts[32].x, pts[0].x, 1e-6f) << c.name;
            EXPECT_NEAR(pts[32].y, pts[0].y, 1e-6f) << c.name;
        }
    }
}

class CollisionWakerTest : public WorldFixture {
protected:
    // Uses at(), so a part without a waker throws here instead of reading past the end.
    static CollisionWaker* Waker(Part* p) { return p->collisionWakers.at(0).get(); }
    static LineRenderer* Line(Part* p) { return Waker(p)->lineRenderer.get(); }
};

TEST_F(CollisionWakerTest, PartsBindTheirWakersWhichShowSelectionAndXray) {
    Part* p = Add(1, 0, 0);
    ASSERT_EQ(p->collisionWakers.size(), 1u);
    CollisionWaker* w = Waker(p);
    EXPECT_EQ(w->part.get(), p);
    ASSERT_NE(Line(p), nullptr);
    EXPECT_TRUE(Line(p)->loop);
    EXPECT_FLOAT_EQ(Line(p)->startWidth, CollisionWaker::kLineWidth);
    EXPECT_EQ(Line(p)->sharedMaterial, prefabs->linesBlack);

    // Selection and x-ray are tried one after the other: x-ray changes the material but keeps the
    // normal width, while selection changes both.
    p->SetSelected(true);
    EXPECT_FLOAT_EQ(Line(p)->startWidth, CollisionWaker::kSelectedLineWidth);
    EXPECT_EQ(Line(p)->sharedMaterial, prefabs->linesSelected);
    EXPECT_TRUE(Line(p)->visible);
    p->SetSelected(false);
    world->SetUseXray(true);
    EXPECT_EQ(Line(p)->sharedMaterial, prefabs->linesXray);
    EXPECT_FLOAT_EQ(Line(p)->startWidth, CollisionWaker::kLineWidth);

    // A waker not always shown starts hidden and shows only when asked.
    Object* o = scene.CreateObject("Plain");
    o->AddComponent<BoxCollider2D>();
    auto* plain = o->AddComponent<CollisionWaker>();
    // The line renderer is looked at after one step, when the waker has started and taken the
    // outline of the box added before it.
    Step();
    ASSERT_NE(plain->lineRenderer.get(), nullptr);
    EXPECT_FALSE(plain->lineRenderer->visible);
    EXPECT_EQ(plain->lineRenderer->positionCount(), 4);
    plain->ShowLines(true);
    EXPECT_TRUE(plain->lineRenderer->visible);
}

TEST_F(CollisionWakerTest, DensityOverrideAppliesAtStart) {
    Object* o = scene.CreateObject("Dense");
    auto* box = o->AddComponent<BoxCollider2D>();
    auto* w = o->AddComponent<CollisionWaker>();
    // Set before the first step, because the override is applied when the waker starts.
    w->_densityOverride = true;
    Step();
    EXPECT_FLOAT_EQ(box->density(), 0.3f);
}

// A part held by the drag tool moves through another while the world is paused.
class HoldingTest : public CollisionWakerTest {
protected:
    // Drives the held beam (4 long) from x -6 towards the other one at 0 for 4 s (10 units when
    // nothing stops it; drag takes a sixth) and answers where it ended. Slow enough not to
    // tunnel through in one step.
    float Drag(CollideMode mode) {
        world->SetCollideMode(static_cast<int>(mode));
        Part* other = Add(1, 0, 0);
        Part* held = Add(1, -6, 0.1f);
        held->SetPlayState(PlayState::Play, false, true);  // the drag tool makes it dynamic
        held->SetHolding(true, true);
        for (int i = 0; i < 200; ++i) {
            // Velocity and spin are set anew before each step, so drag costs one step's share at a
            // time and a glancing touch cannot turn the beam away.
            Body(held)->SetVelocity({3, 0});
            Body(held)->SetAngularVelocity(0);
            Step();
        }
        // Read before the release, since letting go puts the part back on its own layer.
        layerWhileHeld = held->collisionWakers[0]->object()->layer();
        held->SetHolding(false, true);
        layerAfter = held->collisionWakers[0]->object()->layer();
        otherX = Body(other)->position().x;
        return Body(held)->position().x;
    }
    int layerWhileHeld = 0, layerAfter = 0;
    float otherX = 0;
};

TEST_F(HoldingTest, OverlapModePassesThroughOtherParts) {
    // From -6, about 10 units of travel end near 4, so a result beyond 3 means the beam went right
    // through the one at 0.
    EXPECT_GT(Drag(CollideMode::Overlap), 3);
    EXPECT_EQ(layerWhileHeld, CollisionWaker::kHeldLayer);
    // A part at depth 0 belongs on layer 16; the part at depth 1 in the last test is on 17.
    EXPECT_EQ(layerAfter, 16);
}

TEST_F(HoldingTest, PushModeMeetsOtherParts) {
    // Two beams 4 long meet end to end when their centres are 4 apart, which is x -4 for the held
    // one. The limit leaves half a unit for solver slack.
    EXPECT_LT(Drag(CollideMode::Push), -3.5f);
    EXPECT_EQ(layerWhileHeld, 16);
    EXPECT_FLOAT_EQ(otherX, 0);  // the frozen part stays where it is
}

// Overlap mode moves a held part to the held layer while the world is paused. During play the part
// must keep colliding as before, so holding is noted but the layer stays.
TEST_F(HoldingTest, PlayingWorldKeepsTheHeldPartOnItsLayer) {
    world->SetCollideMode(static_cast<int>(CollideMode::Overlap));
    Part* p = Add(1, 0, 0);
    p->SetZPosition(1);
    world->SetPlayState(PlayState::Play, false);
    p->SetHolding(true, true);
    EXPECT_EQ(Waker(p)->object()->layer(), 17);
    EXPECT_TRUE(Waker(p)->holding);
}

}  // namespace
}  // namespace bw
