/*
 * Checks the submerged area and centroid functions as plain geometry, against closed formulas and
 * a numeric integral. It then runs bodies through effectors in a stepped scene, where water is
 * judged by the height at which bodies settle and wind by the velocity it adds. In these scenes an
 * effector sits on a static trigger box and acts on the bodies that overlap it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "PhysicsFixture.h"
#include "engine/physics2d/AreaEffector2D.h"
#include "engine/physics2d/BuoyancyEffector2D.h"
#include "engine/physics2d/SubmergedArea.h"

namespace bw::test {
namespace {

class EffectorsTest : public PhysicsTest {
protected:
    // The box is 10 high with its centre 5 below the surface, so its top lies at the surface.
    // surfaceLevel is measured from the box's centre: for surface 0 the centre is at -5, and -5 +
    // 5 = 0.
    BuoyancyEffector2D* Water(float surface = 0) {
        Object* w = Box({0, surface - 5}, {40, 10}, RigidbodyType2D::Static, "water");
        w->GetComponent<Collider2D>()->SetTrigger(true);
        auto* b = w->AddComponent<BuoyancyEffector2D>();
        b->surfaceLevel = 5;
        return b;
    }
};

TEST(SubmergedAreaTest, CircleSegmentIsExact) {
    const float pi = std::numbers::pi_v<float>;
    struct Case {
        float surface;  // relative to the centre, radius 1
        float area;
        float centroidY;
    } cases[] = {
        {-2, 0, 0},
        {0, pi / 2, -4.f / (3 * pi)},
        {1, pi, 0},
        {5, pi, 0},
    };
    for (auto c : cases) {
        Submerged s = SubmergedCircle({3, 0}, 1, c.surface);
        EXPECT_NEAR(s.area, c.area, 1e-4f) << c.surface;
        // With no area there is no centroid to compare.
        if (c.area > 0) {
            EXPECT_NEAR(s.centroid.y, c.centroidY, 1e-4f) << c.surface;
            EXPECT_FLOAT_EQ(s.centroid.x, 3);
        }
    }
    // Against a numeric integral for a general cut.
    float d = 0.4f, area = 0, moment = 0;
    const int n = 20000;
    for (int i = 0; i < n; ++i) {
        // Midpoint rule: the height from -1 to 0.4 is cut into 20000 slices, each sampled at its
        // middle. That keeps y inside the circle, so the root below is real.
        float y = -1 + (d + 1) * (i + 0.5f) / n;
        float w = 2 * std::sqrt(1 - y * y) * (d + 1) / n;
        area += w;
        // Summing area times height and dividing by the total area gives the centroid's height.
        moment += w * y;
    }
    Submerged s = SubmergedCircle({0, 0}, 1, d);
    EXPECT_NEAR(s.area, area, 1e-3f);
    EXPECT_NEAR(s.centroid.y, moment / area, 1e-3f);
}

TEST(SubmergedAreaTest, PolygonIsClippedAtTheSurface) {
    std::vector<Vector2> box{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    EXPECT_NEAR(SubmergedPolygon(box, 0).area, 2, 1e-5f);
    EXPECT_NEAR(SubmergedPolygon(box, 0).centroid.y, -0.5f, 1e-5f);
    EXPECT_NEAR(SubmergedPolygon(box, 5).area, 4, 1e-5f);
    EXPECT_EQ(SubmergedPolygon(box, -1.5f).area, 0);
    // A diamond cut through its middle: the lower triangle.
    std::vector<Vector2> diamond{{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
    Submerged s = SubmergedPolygon(diamond, 0);
    EXPECT_NEAR(s.area, 1, 1e-5f);
    // The lower triangle has base 2 and height 1; its centroid lies a third of the height below
    // the base.
    EXPECT_NEAR(s.centroid.y, -1.f / 3, 1e-5f);
}

TEST_F(EffectorsTest, BoxOfHalfTheFluidDensitySettlesHalfUnder) {
    // Drag damps the bobbing so that the box is at rest when it is measured.
    Water(0)->linearDrag = 5;
    // Twice as wide as high, so that it floats flat rather than tipping onto a corner.
    for (auto [density, depth] : {std::pair{0.5f, 0.f}, std::pair{0.25f, 0.25f}}) {
        Object* o = Box({0, 1}, {2, 1});
        // Mass has to follow from density and area, otherwise changing the density would not
        // change how the box floats.
        Body(o)->SetUseAutoMass(true);
        o->GetComponent<Collider2D>()->SetDensity(density);
        Step(400);
        // Centre height above the surface: 0.5 - submerged depth (density × 1).
        EXPECT_NEAR(o->transform.position().y, depth, 0.03f) << density;
        EXPECT_NEAR(Body(o)->velocity().y, 0, 0.05f);
        scene.Destroy(o);
        // Removes the box before the next one is placed at the same spot.
        scene.RemoveDestroyed();
    }
}

TEST_F(EffectorsTest, BallsFloatOrSinkByDensity) {
    Water(0);
    Object* floater = Ball({-3, 0});
    Body(floater)->SetUseAutoMass(true);
    floater->GetComponent<Collider2D>()->SetDensity(0.5f);
    Object* sinker = Ball({3, 0});
    Body(sinker)->SetUseAutoMass(true);
    sinker->GetComponent<Collider2D>()->SetDensity(2);
    Step(400);
    EXPECT_NEAR(floater->transform.position().y, 0, 0.03f);  // half a circle under: exact segment
    // The water is a trigger, so its box does not hold the sinker up.
    EXPECT_LT(sinker->transform.position().y, -4);
}

TEST_F(EffectorsTest, AreaEffectorPushesOneWayInsideItsAreaOnly) {
    // With gravity off, any velocity comes from the effector.
    physics.SetGravity({0, 0});
    Object* zone = Box({0, 0}, {4, 4}, RigidbodyType2D::Static, "wind");
    zone->GetComponent<Collider2D>()->SetTrigger(true);
    zone->transform.SetEulerAngles({0, 0, 90});
    auto* e = zone->AddComponent<AreaEffector2D>();
    e->forceAngle = 0;  // local +x, turned 90°: world +y
    e->forceMagnitude = 10;
    Object* inside = Box({0, 0});
    Object* outside = Box({10, 0});
    Step(10);
    // Ten steps give nine steps of force, as the first one only finds the overlap.
    EXPECT_NEAR(Body(inside)->velocity().y, 10 * 9 * dt(), 0.05f);  // felt from the second step
    EXPECT_NEAR(Body(inside)->velocity().x, 0, 1e-4f);
    EXPECT_EQ(Body(outside)->velocity(), Vector2(0, 0));
    e->useGlobalAngle = true;
    e->useColliderMask = true;
    // Only the bit for layer 7 is set. The comparison below is exact because no force may act at
    // all.
    e->colliderMask = 1u << 7;
    Vector2 before = Body(inside)->velocity();
    Step(5);
    EXPECT_EQ(Body(inside)->velocity(), before);  // layer 0 is not in the mask
}

}  // namespace
}  // namespace bw::test
