/*
 * Checks one noise layer at a time: its defaults, the value it yields at a point, and how that
 * value is merged into a running height. Value turns coordinates into a sample scaled by the
 * amplitude, and Combine then adds, subtracts or averages that sample. The last test holds the
 * normalised noise that perlin layers use to the range 0 to 1.
 */
#include <gtest/gtest.h>

#include "game/terrain/RidgedNoise.h"
#include "game/terrain/TerrainNoiseLayer.h"

namespace bw {
namespace {

// Init comes first because it sets all five fields and would overwrite the arguments. Frequency
// 0.03 and 4 octaves stay as Init left them.
TerrainNoiseLayer Layer(NoiseAlgoType type, float amplitude, NoiseCombineType combine) {
    TerrainNoiseLayer l;
    l.Init();
    l.NoiseType = type;
    l.Amplitude = amplitude;
    l.CombineType = combine;
    return l;
}

TEST(TerrainNoiseLayer, FreshInitAndInherit) {
    TerrainNoiseLayer fresh;
    EXPECT_EQ(fresh.Amplitude, 0.0f);
    EXPECT_EQ(fresh.Octaves, 0);
    EXPECT_EQ(fresh.NoiseType, NoiseAlgoType::RIDGED);
    EXPECT_EQ(fresh.CombineType, NoiseCombineType::AVERAGE);

    TerrainNoiseLayer d;
    d.Init();
    EXPECT_FLOAT_EQ(d.Amplitude, 0.1f);
    EXPECT_FLOAT_EQ(d.Frequency, 0.03f);
    EXPECT_EQ(d.Octaves, 4);
    EXPECT_EQ(d.NoiseType, NoiseAlgoType::PERLIN);
    EXPECT_EQ(d.CombineType, NoiseCombineType::AVERAGE);

    TerrainNoiseLayer src{0.7f, 0.011f, 9, NoiseAlgoType::FLAT, NoiseCombineType::SUBTRACTION};
    // Each source value differs from what Init set, so a field that Inherit missed would show.
    d.Inherit(src);
    EXPECT_EQ(d.Amplitude, 0.7f);
    EXPECT_EQ(d.Frequency, 0.011f);
    EXPECT_EQ(d.Octaves, 9);
    EXPECT_EQ(d.NoiseType, NoiseAlgoType::FLAT);
    EXPECT_EQ(d.CombineType, NoiseCombineType::SUBTRACTION);
}

TEST(TerrainNoiseLayer, ValueOfEachType) {
    RidgedNoise noise(1);
    const float u = 2.37f, v = 5.11f;
    const float ridged = noise.FractalNoise2D(u, v, 2, 2.0f, 1.0f);
    // With a reference of 0 the ridged case and the clamped case would expect the same result.
    ASSERT_GT(ridged, 0.0f);
    struct Case {
        const char* what;
        NoiseAlgoType type;
        float amplitude, u, v, want;
    };
    // The ridged reference uses two octaves at frequency 2 although the layer holds 4 and 0.03, so
    // Value must not read those fields for it. Perlin at a lattice point gives (0 + 1) * 0.5 * 0.4
    // = 0.2.
    const Case cases[] = {
        {"ridged, two octaves at frequency 2", NoiseAlgoType::RIDGED, 0.5f, u, v, ridged * 0.5f},
        {"ridged below zero counts as 0", NoiseAlgoType::RIDGED, -0.5f, u, v, 0.0f},
        // At lattice points the gradient noise is 0, which sits at 0.5 of the 0..1 range.
        {"perlin at a lattice point", NoiseAlgoType::PERLIN, 0.4f, 3.0f, 8.0f, 0.2f},
        {"perlin keeps negative products", NoiseAlgoType::PERLIN, -0.4f, 3.0f, 8.0f, -0.2f},
        {"fractal is perlin", NoiseAlgoType::FRACTAL, 0.4f, 3.0f, 8.0f, 0.2f},
        {"flat ignores the coordinates", NoiseAlgoType::FLAT, 0.3f, u, v, 0.3f},
        {"unknown type", static_cast<NoiseAlgoType>(7), 0.3f, u, v, 0.0f},
    };
    for (const Case& c : cases) {
        TerrainNoiseLayer l = Layer(c.type, c.amplitude, NoiseCombineType::ADDITION);
        EXPECT_FLOAT_EQ(l.Value(noise, c.u, c.v), c.want) << c.what;
    }
    // Off the lattice the 0..1 noise follows the gradient noise.
    TerrainNoiseLayer p = Layer(NoiseAlgoType::PERLIN, 1.0f, NoiseCombineType::ADDITION);
    EXPECT_FLOAT_EQ(p.Value(noise, u, v), (noise.Noise2D(u, v) + 1.0f) * 0.5f);
}

TEST(TerrainNoiseLayer, CombineRules) {
    struct Case {
        NoiseCombineType combine;
        size_t count;
        float want;
    };
    // AVERAGE divides the sample by the layer count: 0.2 / 4 = 0.05, or the full 0.2 in a list of
    // one. An unknown rule returns the base unchanged.
    const Case cases[] = {
        {NoiseCombineType::ADDITION, 4, 1.0f + 0.2f},
        {NoiseCombineType::SUBTRACTION, 4, 1.0f - 0.2f},
        {NoiseCombineType::AVERAGE, 4, 1.0f + 0.05f},
        {NoiseCombineType::AVERAGE, 1, 1.0f + 0.2f},
        {static_cast<NoiseCombineType>(9), 4, 1.0f},
    };
    for (const Case& c : cases) {
        TerrainNoiseLayer l = Layer(NoiseAlgoType::FLAT, 0.2f, c.combine);
        EXPECT_FLOAT_EQ(l.Combine(1.0f, 0.2f, c.count), c.want)
            << static_cast<int>(c.combine) << " of " << c.count;
    }
}

TEST(StandardPerlinNoise, StaysWithinZeroAndOne) {
    RidgedNoise noise(1);
    // x runs from -200 to about 485, so negative coordinates are covered too.
    for (int i = 0; i < 5000; ++i) {
        float n = StandardPerlinNoise(noise, i * 0.137f - 200.0f, i * 0.0713f);
        ASSERT_GE(n, 0.0f);
        ASSERT_LE(n, 1.0f);
    }
}

}  // namespace
}  // namespace bw
