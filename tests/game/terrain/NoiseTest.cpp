/*
 * Pins down the terrain noise from the bottom up: first the blend and gradient helpers, then the
 * permutation table and the lattice lookup, then the octave sums of the derived generators, and
 * last some fixed outputs for one seed. A generator keeps its own table once built, but building
 * it reseeds and advances the one shared Random sequence, so the order of constructions and draws
 * matters in the seeding test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/platform/Random.h"
#include "game/terrain/NoiseModule.h"
#include "game/terrain/NoiseUtil.h"
#include "game/terrain/PerlinNoise.h"
#include "game/terrain/RidgedNoise.h"

namespace bw {
namespace {

TEST(NoiseUtil, SmoothStepAndBlend) {
    EXPECT_FLOAT_EQ(NoiseUtil::FADE(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(NoiseUtil::FADE(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(NoiseUtil::FADE(1.0f), 1.0f);
    // The quintic 6t⁵ − 15t⁴ + 10t³ at a quarter: 0.005859375 − 0.05859375 + 0.15625 =
    // 0.103515625. The cubic 3t² − 2t³ would pass the three checks above but give 0.15625 here.
    EXPECT_NEAR(NoiseUtil::FADE(0.25f), 0.103515625f, 1e-7f);
    // The weight comes first: 2 + 0.25 × (6 − 2) = 3.
    EXPECT_FLOAT_EQ(NoiseUtil::LERP(0.25f, 2.0f, 6.0f), 3.0f);
}

TEST(NoiseUtil, GradientsFollowTheirHashBits) {
    struct Case {
        int hash;
        float want;
    };
    // GRAD1 at x = 0.5: magnitude (hash & 7) + 1, sign from bit 3.
    for (Case c : {Case{0, 0.5f}, Case{7, 4.0f}, Case{8, -0.5f}, Case{15, -4.0f}, Case{19, 2.0f}})
        EXPECT_FLOAT_EQ(NoiseUtil::GRAD1(c.hash, 0.5f), c.want) << "hash " << c.hash;
    // GRAD2 at (x, y) = (1, 10): bit 2 swaps the axes, bit 0 negates the first, bit 1 the second
    // (which counts twice).
    const float want2[8] = {21, 19, -19, -21, 12, -8, 8, -12};
    // Hash 5, binary 101, swaps the axes and negates the first: −10 + 2 × 1 = −8.
    for (int h = 0; h < 8; ++h)
        EXPECT_FLOAT_EQ(NoiseUtil::GRAD2(h, 1.0f, 10.0f), want2[h]) << "hash " << h;
    // GRAD3 against the twelve-edge table of improved Perlin noise, with x, y, z = 1, 10, 100.
    const float x = 1, y = 10, z = 100;
    const float want3[16] = {x + y, -x + y, x - y, -x - y, x + z, -x + z, x - z, -x - z,
                             y + z, -y + z, y - z, -y - z, y + x, -y + z, y - x, -y - z};
    // Going round the table twice shows that bits above the low four change nothing: hash 20 gives
    // x + z, as hash 4 does.
    for (int h = 0; h < 32; ++h)
        EXPECT_FLOAT_EQ(NoiseUtil::GRAD3(h, x, y, z), want3[h & 15]) << "hash " << h;
}

TEST(NoiseModule, TableIsADoubledPermutation) {
    NoiseModule m(1);
    // 256 distinct whole numbers with smallest 0 and largest 255 leave no gap, so the three checks
    // together prove a permutation.
    std::set<int> seen(m.m_perm.begin(), m.m_perm.begin() + 256);
    EXPECT_EQ(seen.size(), 256u);
    EXPECT_EQ(*seen.begin(), 0);
    EXPECT_EQ(*seen.rbegin(), 255);
    // The second copy lets an index run past 255 without wrapping: entry 300 equals entry 44.
    for (int i = 0; i < 256; ++i) ASSERT_EQ(m.m_perm[256 + i], m.m_perm[i]) << i;
}

TEST(NoiseModule, OneSeedOneTableAndTheSharedSequenceRestarts) {
    NoiseModule a(1);
    // Taken at once, since a later construction or draw moves the shared sequence on.
    uint32_t afterA = Random::NextU32();
    // With another seed and a stray draw in between, b can match a only if its constructor reseeds
    // the sequence itself.
    Random::InitState(99);
    Random::NextU32();
    NoiseModule b(1);
    uint32_t afterB = Random::NextU32();
    EXPECT_EQ(a.m_perm, b.m_perm);
    EXPECT_EQ(afterA, afterB);
    // The table takes exactly one draw per swap, 255 in all, from the freshly seeded sequence.
    Random::InitState(1);
    for (int i = 0; i < 255; ++i) Random::NextU32();
    EXPECT_EQ(Random::NextU32(), afterA);
    EXPECT_NE(NoiseModule(2).m_perm, a.m_perm);
}

TEST(NoiseModule, LatticeUsesTheFloorAndEightBits) {
    struct Case {
        float c;
        int index;
        float fraction;
    };
    // For −0.25 the floor is −1, whose low eight bits are 255, and the fraction is −0.25 + 1 =
    // 0.75; cutting toward zero would give cell 0 and a negative fraction. 1e20 is too large for
    // an int, but a float of that size is a whole multiple of 256, hence cell 0 and fraction 0.
    for (Case k : {Case{-0.25f, 255, 0.75f}, Case{0.0f, 0, 0.0f}, Case{3.5f, 3, 0.5f},
                   Case{256.25f, 0, 0.25f}, Case{-256.0f, 0, 0.0f}, Case{-1.0f, 255, 0.0f},
                   Case{1e20f, 0, 0.0f}}) {
        NoiseModule::Cell cell = NoiseModule::Lattice(k.c);
        EXPECT_EQ(cell.index, k.index) << k.c;
        EXPECT_FLOAT_EQ(cell.fraction, k.fraction) << k.c;
    }
    // So a point a whole table to the right is the same point.
    NoiseModule m(1);
    EXPECT_EQ(m.Noise2D(-0.25f, 0.3f), m.Noise2D(255.75f, 0.3f));
    EXPECT_EQ(m.Noise2D(0.6f, -0.25f), m.Noise2D(0.6f, 255.75f));
    EXPECT_EQ(m.Noise1D(-0.25f), m.Noise1D(255.75f));
}

// At a lattice point the offset to its own corner is 0, so that gradient product is 0, and FADE(0)
// = 0 gives the other corners no weight.
TEST(NoiseModule, ZeroOnEveryLatticePoint) {
    NoiseModule m(1);
    for (float x : {-300.0f, -1.0f, 0.0f, 1.0f, 7.0f, 255.0f, 256.0f, 1000.0f}) {
        for (float y : {-2.0f, 0.0f, 3.0f, 511.0f}) {
            EXPECT_EQ(m.Noise2D(x, y), 0.0f) << x << "," << y;
            EXPECT_EQ(m.Noise3D(x, y, 5.0f), 0.0f) << x << "," << y;
        }
        EXPECT_EQ(m.Noise1D(x), 0.0f) << x;
    }
}

TEST(NoiseModule, StaysRoughlyWithinOneAndIsNotConstant) {
    NoiseModule m(1);
    float lo = 0, hi = 0;
    for (int i = 0; i < 4000; ++i) {
        // The steps are no whole fractions of a cell, so the samples fall at many different places
        // within the cells.
        float x = i * 0.173f - 40.0f, y = i * 0.0591f + 3.3f;
        for (float n : {m.Noise1D(x), m.Noise2D(x, y), m.Noise3D(x, y, x * 0.3f)}) {
            lo = std::min(lo, n);
            hi = std::max(hi, n);
        }
    }
    EXPECT_GT(hi, 0.4f);
    EXPECT_LT(lo, -0.4f);
    EXPECT_LT(std::max(hi, -lo), 1.6f);
}

TEST(NoiseModule, BaseFractalIsOne) {
    NoiseModule m(1);
    // The base class answers 1 whatever the amplitude: the 5 passed here does not scale it.
    EXPECT_EQ(m.FractalNoise2D(0.3f, 0.7f, 4, 2.0f, 5.0f), 1.0f);
}

TEST(PerlinNoise, FractalSumsHalveEachOctave) {
    PerlinNoise p(1);
    const float x = 3.3f, y = 1.7f, z = 0.9f, frq = 2.0f, amp = 0.5f;
    EXPECT_EQ(p.FractalNoise2D(x, y, 0, frq, amp), 0.0f);
    EXPECT_EQ(p.FractalNoise1D(x, -1, frq, amp), 0.0f);
    // The frequency divides, so a larger one stretches the noise. The first octave samples x at
    // 3.3 / 2 = 1.65 with amplitude 0.5, the second at 3.3 with 0.25.
    EXPECT_FLOAT_EQ(
        p.FractalNoise2D(x, y, 2, frq, amp),
        p.Noise2D(x / frq, y / frq) * amp + p.Noise2D(2 * x / frq, 2 * y / frq) * amp / 2);
    EXPECT_FLOAT_EQ(p.FractalNoise1D(x, 2, frq, amp),
                    p.Noise1D(x / frq) * amp + p.Noise1D(2 * x / frq) * amp / 2);
    EXPECT_FLOAT_EQ(p.FractalNoise3D(x, y, z, 1, frq, amp),
                    p.Noise3D(x / frq, y / frq, z / frq) * amp);
    // Called through the base class, the override answers.
    const NoiseModule& base = p;
    EXPECT_EQ(base.FractalNoise2D(x, y, 2, frq, amp), p.FractalNoise2D(x, y, 2, frq, amp));
}

TEST(RidgedNoise, WeightsHalvePerOctave) {
    RidgedNoise r(1);
    EXPECT_EQ(r.m_lacunarity, 2.0f);
    float w = 1;
    for (float weight : r.m_weights) {
        EXPECT_EQ(weight, w);
        w /= 2;
    }
    // The weights are a stored table, so a new lacunarity takes effect only after UpdateWeights.
    // The third weight is then 1 / 4² = 1/16.
    r.m_lacunarity = 4.0f;
    r.UpdateWeights();
    EXPECT_EQ(r.m_weights[2], 1.0f / 16.0f);
}

TEST(RidgedNoise, EdgeCases) {
    RidgedNoise r(1);
    // With no octaves the sum is 0, and the closing step (sum × 1.25 − 1) × amplitude leaves −3.
    EXPECT_EQ(r.FractalNoise2D(0.3f, 0.4f, 0, 2.0f, 3.0f), -3.0f);
    EXPECT_EQ(r.FractalNoise2D(0.3f, 0.4f, -2, 2.0f, 3.0f), -3.0f);
    // On lattice points every octave sees n = 0: signal 1, weight stays 1.
    EXPECT_FLOAT_EQ(r.FractalNoise2D(4.0f, 6.0f, 1, 2.0f, 2.0f), (1.0f * 1.25f - 1.0f) * 2.0f);
    // The second octave adds its weight of a half: 1 + 0.5 = 1.5, and (1.5 × 1.25 − 1) × 2 = 1.75.
    EXPECT_FLOAT_EQ(r.FractalNoise2D(4.0f, 6.0f, 2, 2.0f, 2.0f), (1.5f * 1.25f - 1.0f) * 2.0f);
    // More octaves than weights stop at the last weight instead of reading past the table.
    EXPECT_EQ(r.FractalNoise2D(0.3f, 0.4f, 40, 2.0f, 1.0f),
              r.FractalNoise2D(0.3f, 0.4f, 16, 2.0f, 1.0f));
}

// Fixed outputs of seed 1: a change here changes the shape of every landscape.
TEST(NoiseGolden, Noise2DAndRidgedAtFixedPoints) {
    RidgedNoise r(1);
    struct Case {
        float x, y, noise, ridged;
    };
    const Case cases[] = {
        {0.5f, 0.5f, 0.253500015f, -0.238338768f},   {1.25f, 3.75f, -0.301526397f, -0.43703115f},
        {-0.25f, 0.6f, 0.565863848f, -0.403458357f}, {12.34f, 56.78f, -0.109176174f, 0.515245199f},
        {100.1f, -7.9f, -0.145169377f, 0.62517333f}, {0.03f, 0.18f, 0.224490434f, 0.305266857f},
    };
    // Checking both values narrows down a change: if only the ridged one fails, look at the octave
    // sum; if the plain one fails too, look at the table, the gradients or the blend.
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(r.Noise2D(c.x, c.y), c.noise) << c.x << "," << c.y;
        EXPECT_FLOAT_EQ(r.FractalNoise2D(c.x, c.y, 2, 2.0f, 1.0f), c.ridged) << c.x << "," << c.y;
    }
}

}  // namespace
}  // namespace bw
