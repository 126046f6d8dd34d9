#include <gtest/gtest.h>

#include <cmath>

#include "engine/platform/Random.h"
#include "game/terrain/SceneryPlanner.h"

namespace bw {
namespace {

// Ground made of two slopes per chunk: flat on its left half at height 20, tilted by 25° on its
// right half at height 100, plus a non-terrain collider (a part) in every ray's way.
std::vector<GroundHit> TwoSlopes(Vector3 origin, float) {
    const float tilt = 25.0f * 3.14159265f / 180.0f;
    std::vector<GroundHit> hits;
    hits.push_back({{origin.x, 300, origin.z}, {0, 1, 0}, false});
    if (std::fmod(origin.x, 500.0f) < 250)
        hits.push_back({{origin.x, 20, origin.z}, {0, 1, 0}, true});
    else
        hits.push_back({{origin.x, 100, origin.z}, {std::sin(tilt), std::cos(tilt), 0}, true});
    return hits;
}

TEST(SceneryPlanner, SlopeAndWaterSortTheHits) {
    TerrainPrefabDesignation dry, wet;
    dry.Count = wet.Count = 200;
    wet.UnderWater = true;
    Random::InitState(3);
    auto placed = SceneryPlanner::Plan({dry, wet}, {500, 0, -21}, 50.0f, TwoSlopes);
    int dryCount = 0, wetCount = 0;
    for (const SceneryPlacement& p : placed) {
        // Only the flat ground at 20, under the water line, takes anything: the 25° slope is too
        // steep for AngleHigh 20, and the dry kind refuses the water.
        EXPECT_EQ(p.point.y, 20.0f);
        EXPECT_EQ(p.designation, 1u);
        EXPECT_GE(p.point.x, 500.0f);
        EXPECT_LT(p.point.x, 750.0f);
        EXPECT_GE(p.point.z, 27.0f - 21.0f);
        EXPECT_LE(p.point.z, 500.0f - 21.0f);
        EXPECT_GE(p.scale, 1.5f);
        EXPECT_LE(p.scale, 2.5f);
        (p.designation == 0 ? dryCount : wetCount)++;
    }
    EXPECT_EQ(dryCount, 0);
    EXPECT_GT(wetCount, 50);

    // Without water the dry kind stands on the flat ground and the wet kind nowhere.
    dry.AngleHigh = 30;
    auto noWater = SceneryPlanner::Plan({dry, wet}, {0, 0, -21}, -10.0f, TwoSlopes);
    bool onSlope = false;
    for (const SceneryPlacement& p : noWater) {
        EXPECT_EQ(p.designation, 0u);
        onSlope |= p.point.y == 100.0f;
    }
    EXPECT_TRUE(onSlope) << "AngleHigh 30 takes the 25° slope";
}

TEST(SceneryPlanner, SeededRunsRepeatAndNothingHitMeansNothingPlaced) {
    TerrainPrefabDesignation d;
    d.AngleHigh = 90;
    Random::InitState(1);
    auto a = SceneryPlanner::Plan({d}, {0, 0, -21}, -10, TwoSlopes);
    Random::InitState(1);
    auto b = SceneryPlanner::Plan({d}, {0, 0, -21}, -10, TwoSlopes);
    ASSERT_EQ(a.size(), 50u);
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].point, b[i].point);
        EXPECT_EQ(a[i].scale, b[i].scale);
    }
    auto none = SceneryPlanner::Plan({d}, {0, 0, -21}, -10,
                                     [](Vector3, float) { return std::vector<GroundHit>{}; });
    EXPECT_TRUE(none.empty());
}

TEST(SceneryPlanner, LeansTowardTheNormalByItsInfluence) {
    const Vector3 normal{std::sin(0.5f), std::cos(0.5f), 0};
    EXPECT_NEAR(SceneryPlanner::SlopeDegrees(normal), 28.6479f, 1e-3f);
    EXPECT_NEAR(SceneryPlanner::SlopeDegrees({0, 5, 0}), 0.0f, 1e-4f);
    Vector3 up = SceneryPlanner::UpToNormal(normal) * Vector3::up();
    EXPECT_NEAR(up.x, normal.x, 1e-5f);
    EXPECT_NEAR(up.y, normal.y, 1e-5f);
    SceneryPlacement p;
    p.toNormal = SceneryPlanner::UpToNormal(normal);
    for (float influence : {0.0f, 0.5f, 1.0f}) {
        p.normalInfluence = influence;
        Vector3 leaned = p.RotationFrom(Quaternion::identity()) * Vector3::up();
        EXPECT_NEAR(SceneryPlanner::SlopeDegrees(leaned), 28.6479f * influence, 0.05f) << influence;
    }
}

}  // namespace
}  // namespace bw
