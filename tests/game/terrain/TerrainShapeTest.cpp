/*
 * Checks the height grid and outlines that BuildTerrainShape makes from a list of noise layers.
 * The layers are applied in order to each cell, with cells held at 0 or above, and the profile row
 * also supplies the ground path, the drawn line and the cut face. Flat layers make the arithmetic
 * exact, while the hilly stack tests rows, seams between chunks and a fixed reference profile.
 */
#include <gtest/gtest.h>

#include "game/terrain/RidgedNoise.h"
#include "game/terrain/TerrainShape.h"

namespace bw {
namespace {

// Takes the type first, unlike the struct, and fixes the octaves at 4.
TerrainNoiseLayer Layer(NoiseAlgoType type, float amplitude, float frequency,
                        NoiseCombineType combine) {
    return {amplitude, frequency, 4, type, combine};
}

// The frequency is only a filler, since a flat layer ignores the coordinates.
TerrainNoiseLayer Flat(float amplitude, NoiseCombineType combine) {
    return Layer(NoiseAlgoType::FLAT, amplitude, 0.03f, combine);
}

// A hilly stack of every kind of layer, like the shipped environments.
std::vector<TerrainNoiseLayer> Hills() {
    return {Layer(NoiseAlgoType::RIDGED, 0.45f, 0.05f, NoiseCombineType::ADDITION),
            Layer(NoiseAlgoType::PERLIN, 0.2f, 0.11f, NoiseCombineType::AVERAGE),
            Layer(NoiseAlgoType::FRACTAL, 0.08f, 0.3f, NoiseCombineType::SUBTRACTION)};
}

class TerrainShapeTest : public ::testing::Test {
protected:
    RidgedNoise noise{1};
    static constexpr int r = 17;
};

// Rows 0 to 3 are zero, rows 4 and 5 copy the profile row 6, and from row 7 on each row has its
// own noise.
TEST_F(TerrainShapeTest, FrontRowsDropToZeroAndTheShelfRepeatsTheProfileRow) {
    TerrainShape s = BuildTerrainShape(Hills(), noise, r, 3, 2);
    ASSERT_EQ(s.heights.size(), size_t(r * r));
    // Without this an all-zero field would pass the checks on the shelf and the sign.
    bool anyHeight = false;
    for (int j = 0; j < r; ++j) {
        for (int k = 0; k < 4; ++k) EXPECT_EQ(s.Height(k, j), 0.0f) << k << "," << j;
        EXPECT_EQ(s.Height(4, j), s.Height(6, j)) << j;
        EXPECT_EQ(s.Height(5, j), s.Height(6, j)) << j;
        for (int k = 4; k < r; ++k) {
            EXPECT_GE(s.Height(k, j), 0.0f);
            anyHeight |= s.Height(k, j) > 0.0f;
        }
    }
    EXPECT_TRUE(anyHeight);
    // Deeper rows sample their own noise row.
    EXPECT_NE(s.Height(7, 3), s.Height(6, 3));
}

TEST_F(TerrainShapeTest, FlatLayersCombineIntoEveryCell) {
    struct Case {
        const char* what;
        std::vector<TerrainNoiseLayer> layers;
        float cell, profile;  // grid value beyond the drop, profile height in world units
    };
    // In the third case 0.1 - 0.3 = -0.2 leaves the cell at 0 but the profile at -120. In the
    // fourth the first layer's -0.3 is clamped to 0 before 0.1 is added, so the result is 0.1 and
    // not -0.2.
    const Case cases[] = {
        {"subtraction lowers by its amplitude",
         {Flat(0.5f, NoiseCombineType::ADDITION), Flat(0.2f, NoiseCombineType::SUBTRACTION)},
         0.3f,
         0.3f * 600},
        {"average in a list of four adds a quarter",
         {Flat(0.4f, NoiseCombineType::AVERAGE), Flat(0, NoiseCombineType::ADDITION),
          Flat(0, NoiseCombineType::ADDITION), Flat(0, NoiseCombineType::ADDITION)},
         0.1f,
         0.1f * 600},
        // The field cannot hold a dip below 0; the profile keeps the last layer's raw value.
        {"below zero clamps the cell, not the profile",
         {Flat(0.1f, NoiseCombineType::ADDITION), Flat(0.3f, NoiseCombineType::SUBTRACTION)},
         0.0f,
         -0.2f * 600},
        // Each layer starts from the clamped cell of the ones before it.
        {"clamped between layers",
         {Flat(0.3f, NoiseCombineType::SUBTRACTION), Flat(0.1f, NoiseCombineType::ADDITION)},
         0.1f,
         0.1f * 600},
        {"no layers give flat ground", {}, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TerrainShape s = BuildTerrainShape(c.layers, noise, r, -4, 0);
        for (int j = 0; j < r; ++j) {
            for (int k = 4; k < r; ++k) ASSERT_NEAR(s.Height(k, j), c.cell, 1e-6f) << k << "," << j;
            ASSERT_NEAR(s.groundPath[j].y, c.profile, 1e-4f) << j;
            // Compared exactly: the line and the top of the cut face must reuse the profile
            // heights, or they would drift apart on screen.
            ASSERT_EQ(s.linePoints[j].y, s.groundPath[j].y);
            ASSERT_EQ(s.edgePoints[j].y, s.groundPath[j].y);
        }
    }
}

// The path is a closed outline of 2 * r points: the profile from left to right, then the same x
// values from right to left at height 0.
TEST_F(TerrainShapeTest, GroundPathRunsAlongTheProfileAndBackAlongZero) {
    TerrainShape s = BuildTerrainShape(Hills(), noise, r, 0, 0);
    ASSERT_EQ(s.groundPath.size(), size_t(2 * r));
    ASSERT_EQ(s.edgePoints.size(), size_t(2 * r));
    ASSERT_EQ(s.linePoints.size(), size_t(r));
    EXPECT_EQ(s.groundPath[0].x, 0.0f);
    EXPECT_FLOAT_EQ(s.groundPath[r - 1].x, 500.0f);
    for (int j = 0; j < r; ++j) {
        EXPECT_FLOAT_EQ(s.groundPath[j].x, 500.0f / (r - 1) * j);
        EXPECT_EQ(s.edgePoints[j].z, 15.25f);
        EXPECT_EQ(s.linePoints[j].z, 15.25f);
        EXPECT_EQ(s.linePoints[j].x, s.groundPath[j].x);
    }
    for (int i = 0; i < r; ++i) {
        // Point r + i lies below point r - 1 - i: with r = 17, point 17 is under 16 and point 33
        // under 0. The bottom edge of the cut face sits at z 10, nearer than its top at 15.25.
        EXPECT_EQ(s.groundPath[r + i], Vector2(s.groundPath[r - 1 - i].x, 0.0f));
        EXPECT_EQ(s.edgePoints[r + i], Vector3(s.edgePoints[r - 1 - i].x, 0.0f, 10.0f));
    }
    EXPECT_FLOAT_EQ(s.GroundHeightAt(0.0f), s.groundPath[0].y);
    // 31.25 * 2.5 = 78.125 is half way between samples 2 and 3, so linear interpolation must give
    // their mean.
    float mid = 500.0f / (r - 1) * 2.5f;
    EXPECT_FLOAT_EQ(s.GroundHeightAt(mid), (s.groundPath[2].y + s.groundPath[3].y) / 2);
}

TEST_F(TerrainShapeTest, NeighbouringChunksMeetWithoutAStep) {
    for (int tile : {-3, 0, 7}) {
        TerrainShape left = BuildTerrainShape(Hills(), noise, r, tile, 1);
        TerrainShape right = BuildTerrainShape(Hills(), noise, r, tile + 1, 1);
        // The two sides reach the seam's noise coordinate by different float sums.
        EXPECT_NEAR(left.groundPath[r - 1].y, right.groundPath[0].y, 1e-3f) << tile;
        // Grid values are compared more tightly than the profile because they are not yet scaled:
        // 1e-6 here is 0.0006 world units.
        for (int k = 0; k < r; ++k) EXPECT_NEAR(left.Height(k, r - 1), right.Height(k, 0), 1e-6f);
    }
}

// One sample spans no width, so such sizes must come back with empty lists, negative ones
// included.
TEST_F(TerrainShapeTest, TooSmallAGridGivesNothing) {
    EXPECT_TRUE(BuildTerrainShape(Hills(), noise, 1, 0, 0).groundPath.empty());
    EXPECT_TRUE(BuildTerrainShape(Hills(), noise, -5, 0, 0).heights.empty());
}

// One chunk's profile at fixed inputs: a change here moves the ground under saved machines.
TEST_F(TerrainShapeTest, GoldenProfile) {
    TerrainShape s = BuildTerrainShape(Hills(), noise, 33, 1, 0);
    const float golden[] = {31.9342308f, 99.6936569f, 77.1346283f, 49.971817f, -7.71257591f,
                            2.82928228f, 2.01090789f, 2.5737114f,  7.47037458f};
    // Samples every fourth point, 0 to 32, which matches the nine stored values. The one at j = 16
    // is negative, as the profile is not clamped.
    for (int j = 0; j < 33; j += 4) EXPECT_FLOAT_EQ(s.groundPath[j].y, golden[j / 4]) << j;
}

}  // namespace
}  // namespace bw
