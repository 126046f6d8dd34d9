/*
 * Checks ray casts, overlap tests and trigger events for boxes, spheres and height fields in 3D.
 * The ray tests place colliders and query at once, while trigger events need fixed steps, because
 * enter and exit come from comparing one step with the next. A small landscape with a known ridge
 * serves several tests, so its heights can be worked out by hand. Rejected input has to leave the
 * earlier state usable.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics3d/BoxCollider3D.h"
#include "engine/physics3d/HeightFieldCollider3D.h"
#include "engine/physics3d/Physics3D.h"
#include "engine/physics3d/SphereCollider3D.h"
#include "engine/platform/Log.h"
#include "tests/support/LogCapture.h"

namespace bw {
namespace {

// Each test gets its own scene and world. Logging is silenced for the test's lifetime and turned
// back on afterwards.
class Physics3DTest : public ::testing::Test {
protected:
    Physics3DTest() : physics(Physics3D::Of(scene)) { Log::SetQuiet(true); }
    ~Physics3DTest() override { Log::SetQuiet(false); }
    template <class T>
    T* Add(const std::string& name, Vector3 pos) {
        Object* o = scene.CreateObject(name);
        o->transform.SetPosition(pos);
        return o->AddComponent<T>();
    }
    HeightFieldCollider3D* Field() {
        // 3 × 3 samples over 2 × 2 units, heights 0..4: a ridge along z = 1.
        auto* f = Add<HeightFieldCollider3D>("land", {0, 0, 0});
        f->SetSize({2, 4, 2});
        // Samples run along x first, then z, as fractions of the height 4. The middle row 0.5, 1,
        // 0.25 gives heights 2, 4 and 1 at z = 1, and the rows on either side are flat at 0.
        f->SetHeights(3, 3, {0, 0, 0, 0.5f, 1, 0.25f, 0, 0, 0});
        return f;
    }
    Scene scene;
    Physics3D& physics;
};

// Keeps events in order with the other object's name, so a repeated enter or a missing exit shows
// up in the comparison.
class TriggerLog : public Component {
public:
    std::vector<std::string> events;
    void OnTriggerEnter(Collider3D& o) override { events.push_back("enter " + o.object()->name); }
    void OnTriggerExit(Collider3D& o) override { events.push_back("exit " + o.object()->name); }
};

TEST_F(Physics3DTest, HeightFieldRayHitsTheInterpolatedHeight) {
    auto* f = Field();
    struct Case {
        float x, z, height;
    } cases[] = {
        {0, 1, 2},          // a sample
        {1, 1, 4},          // the peak
        {0.5f, 1, 3},       // halfway along the ridge
        {2, 1, 1},          // the ridge's far end
        {0.5f, 0.5f, 2},    // on the diagonal of the first cell: (0 + 4) / 2
        {0.75f, 0.25f, 1},  // in the triangle (0, 0, 4) below the diagonal, not bilinear (0.75)
    };
    for (auto c : cases) {
        ASSERT_TRUE(f->HeightAt(c.x, c.z)) << c.x << "," << c.z;
        // The direct lookup and the ray below must agree, as both have to split a cell along the
        // same diagonal. At (0.75, 0.25) the triangle has corner heights 0, 0 and 4, so the height
        // is 4 * z = 1.
        EXPECT_NEAR(*f->HeightAt(c.x, c.z), c.height, 1e-4f) << c.x << "," << c.z;
        auto hit = physics.Raycast({c.x, 10, c.z}, {0, -1, 0});
        ASSERT_TRUE(hit) << c.x << "," << c.z;
        EXPECT_NEAR(hit->point.y, c.height, 1e-3f) << c.x << "," << c.z;
        EXPECT_NEAR(hit->distance, 10 - c.height, 1e-3f);
        EXPECT_EQ(hit->collider, f);
        EXPECT_GT(hit->normal.y, 0);
    }
    EXPECT_FALSE(physics.Raycast({3, 10, 1}, {0, -1, 0}));  // beside the field
    EXPECT_FALSE(f->HeightAt(-0.1f, 1));
}

TEST_F(Physics3DTest, SlantedRayCrossesCellsToTheSurface) {
    Field();
    // From high on the left, aimed down at the peak: it passes over the lower first cells.
    Vector3 from{-3, 10, 1}, to{1, 4, 1};
    // The direction is passed without normalizing. The ray drops 1.5 per unit of x, so it enters
    // the field at x = 0 with height 5.5, well above the ground there at 2.
    auto hit = physics.Raycast(from, to - from);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.x, 1, 0.02f);
    EXPECT_NEAR(hit->point.y, 4, 0.03f);
    // Horizontally along the ridge at height 3.
    auto side = physics.Raycast({-1, 3, 1}, {1, 0, 0});
    ASSERT_TRUE(side);
    EXPECT_NEAR(side->point.x, 0.5f, 1e-3f);  // height 2 + 2x reaches 3 at x = 0.5
}

TEST_F(Physics3DTest, CameraRayHitsTheNearestColliderAndRaycastAllSortsByDistance) {
    auto* far = Add<BoxCollider3D>("far", {0, 0, 10});
    auto* near = Add<SphereCollider3D>("near", {0, 0, 3});
    auto* mid = Add<BoxCollider3D>("mid", {0, 0, 6});
    // Turned by 45 degrees about y, the unit box points an edge at the ray, half a diagonal or
    // about 0.707 from its centre.
    mid->object()->transform.SetEulerAngles({0, 45, 0});
    Add<BoxCollider3D>("aside", {5, 0, 6});
    auto all = physics.RaycastAll({0, 0, -10}, {0, 0, 1});
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].collider, near);
    EXPECT_EQ(all[1].collider, mid);
    EXPECT_EQ(all[2].collider, far);
    // The sphere's surface is at z = 3 - 0.5 = 2.5, and the ray starts at -10.
    EXPECT_NEAR(all[0].distance, 12.5f, 1e-3f);
    EXPECT_NEAR(all[0].normal.z, -1, 1e-3f);
    EXPECT_NEAR(all[1].point.z, 6 - std::sqrt(0.5f), 1e-3f);  // the turned box's corner
    EXPECT_NEAR(all[2].point.z, 9.5f, 1e-3f);
    EXPECT_NEAR(all[2].normal.z, -1, 1e-4f);
    // Within 14 units the ray ends at z = 4, past the sphere but short of the turned box at about
    // 5.29.
    EXPECT_EQ(physics.RaycastAll({0, 0, -10}, {0, 0, 1}, 14).size(), 1u);
    near->object()->SetLayer(3);
    // The mask has all bits set except that of layer 3, so the nearest collider is skipped and the
    // next one is returned.
    EXPECT_EQ(physics.Raycast({0, 0, -10}, {0, 0, 1}, 1e6f, ~(1u << 3))->collider, mid);
    EXPECT_FALSE(physics.Raycast({0, 0, -10}, {0, 0, -1}));
    EXPECT_FALSE(physics.Raycast({0, 0, -10}, {0, 0, 0}));
    // The ray starts inside the middle box, which does not count as a hit, and the next surface at
    // z = 9.5 is beyond the limit of 2.
    EXPECT_FALSE(physics.Raycast({0, 0, 6}, {0, 0, 1}, 2));  // starting inside misses it
}

TEST_F(Physics3DTest, TriggerReportsEnterAndExitOnBothSides) {
    auto* blade = Add<SphereCollider3D>("blade", {0, 0, 0});
    // One of the two colliders being a trigger is enough for both objects to be told.
    blade->isTrigger = true;
    auto* onBlade = blade->object()->AddComponent<TriggerLog>();
    auto* log = Add<BoxCollider3D>("log", {3, 0, 0});
    auto* onLog = log->object()->AddComponent<TriggerLog>();
    auto* land = Field();
    // The field's corner moves to (-1, -10, -1), which puts its peak at (0, -6, 0), far below the
    // blade for now.
    land->object()->transform.SetPosition({-1, -10, -1});
    scene.RunFixedStep();
    EXPECT_TRUE(onBlade->events.empty());
    // The box now reaches left to 0.4 and the sphere right to 0.5, so they overlap. Two steps are
    // run to show that a lasting overlap reports a single enter.
    log->object()->transform.SetPosition({0.9f, 0, 0});
    scene.RunFixedStep();
    scene.RunFixedStep();
    log->object()->transform.SetPosition({3, 0, 0});
    scene.RunFixedStep();
    EXPECT_EQ(onBlade->events, (std::vector<std::string>{"enter log", "exit log"}));
    EXPECT_EQ(onLog->events, (std::vector<std::string>{"enter blade", "exit blade"}));
    // Down onto the landscape's peak (world height -6 at x = 0, z = 0).
    blade->object()->transform.SetPosition({0, -6.3f, 0});
    scene.RunFixedStep();
    EXPECT_EQ(onBlade->events.back(), "enter land");
    scene.Destroy(land->object());
    // Destroying an object inside a trigger must still produce the exit, and the name of the
    // departing object must still be readable then.
    scene.RunFixedStep();
    EXPECT_EQ(onBlade->events.back(), "exit land");
}

TEST_F(Physics3DTest, BoxesOverlapBySeparatingAxes) {
    auto* a = Add<BoxCollider3D>("a", {0, 0, 0});
    auto* b = Add<BoxCollider3D>("b", {1.1f, 0, 0});
    EXPECT_FALSE(Physics3D::Overlap(*a, *b));
    b->object()->transform.SetEulerAngles({0, 0, 45});  // a corner now reaches x = 1.1 - 0.707
    EXPECT_TRUE(Physics3D::Overlap(*a, *b));
    // The bounds along x and y still overlap, from about 0.393 to 0.5. What separates the boxes is
    // the turned box's own diagonal axis: the near corner of a is 0.6 + 0.6 = 1.2 away in summed
    // offsets, and b reaches just 0.707.
    b->object()->transform.SetPosition({1.1f, 1.1f, 0});
    EXPECT_FALSE(Physics3D::Overlap(*a, *b));
}

TEST_F(Physics3DTest, HeightFieldBoundsFollowNewHeightsAndMoves) {
    auto* f = Field();
    Vector3 mn, mx;
    f->Bounds(mn, mx);
    EXPECT_EQ(mn, (Vector3{0, 0, 0}));
    EXPECT_EQ(mx, (Vector3{2, 4, 2}));
    // Lower land reaches down; a rejected update keeps the last good extremes.
    f->SetHeights(2, 2, {-0.5f, 0.25f, 0, 0});
    // The 9 comes before the NaN, so extremes updated while still checking would leave a height of
    // 36 in the bounds.
    EXPECT_FALSE(f->SetHeights(2, 2, {0, 9, std::nanf(""), 0}));
    f->object()->transform.SetPosition({1, 1, 0});
    f->Bounds(mn, mx);
    // Local heights run from -0.5 * 4 = -2 to 0.25 * 4 = 1. Raised by 1 they become -1 and 2.
    EXPECT_EQ(mn, (Vector3{1, -1, 0}));
    EXPECT_EQ(mx, (Vector3{3, 2, 2}));
    // This is x = 0.5, z = 1 in the field's own space, where the surface is at -1, so the ray
    // meets it at world height 0.
    auto hit = physics.Raycast({1.5f, 10, 1}, {0, -1, 0});
    ASSERT_TRUE(hit);
    EXPECT_LT(hit->point.y, 1);
    EXPECT_FALSE(physics.Raycast({1.5f, 10, 1}, {0, -1, 0}, 9.5f)) << "the land lies 10 below";
}

TEST_F(Physics3DTest, BadHeightFieldInputIsRejected) {
    test::LogCapture capture;
    auto* f = Field();
    EXPECT_FALSE(f->SetHeights(1, 3, {0, 0, 0}));
    EXPECT_FALSE(f->SetHeights(2, 2, {0, 0, 0}));
    EXPECT_FALSE(f->SetHeights(2, 2, {0, std::nanf(""), 0, 0}));
    EXPECT_FALSE(f->SetSize({0, 1, 1}));
    // One line for each rejected call: too few columns, a sample count that does not match, a NaN
    // height and a zero width.
    EXPECT_EQ(capture.lines.size(), 4u);
    // The field from before the bad calls must remain whole, both in its sample grid and for rays.
    EXPECT_EQ(f->columns(), 3);
    EXPECT_TRUE(physics.Raycast({1, 10, 1}, {0, -1, 0}));
    EXPECT_FALSE(physics.Raycast({std::nanf(""), 10, 1}, {0, -1, 0}));
}

}  // namespace
}  // namespace bw
