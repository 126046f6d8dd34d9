/*
 * Checks how three terrain chunks are reused as the camera moves, and where prefabs may stand. A
 * camera x becomes a chunk index, PlanRecycle compares it with the middle chunk's index, and Strip
 * applies the plan while counting regenerations. The prefab test is separate and needs only slope,
 * height and water level.
 */
#include <gtest/gtest.h>

#include "game/terrain/TerrainPrefabDesignation.h"
#include "game/terrain/TerrainRecycling.h"

namespace bw {
namespace {

// The index is x / 500 rounded down, not toward zero: -1200 / 500 = -2.4 gives -3, and -10 gives
// -1.
TEST(TerrainRecycling, ChunkUnderTheCamera) {
    struct Case {
        float x;
        int32_t P;
    };
    for (Case c : {Case{-10, -1}, Case{510, 1}, Case{0, 0}, Case{499.9f, 0}, Case{500, 1},
                   Case{-499, -1}, Case{-1200, -3}, Case{12345, 24}})
        EXPECT_EQ(ChunkIndexAt(c.x), c.P) << c.x;
}

// The three chunks as the controller holds them: the index each one sits at, and how often
// each was regenerated.
struct Strip {
    std::array<int32_t, 3> chunk{0, 1, 2};        // which chunk object is in each slot
    std::array<int32_t, 3> at{-1, 0, 1};          // index of each chunk object
    std::array<int32_t, 3> regenerated{0, 0, 0};  // per chunk object

    // For each slot, plan.from names the old slot its chunk comes from. The new order is built in
    // next because writing into chunk directly would overwrite slots still to be read.
    void Step(float cameraX) {
        RecyclePlan plan = PlanRecycle(ChunkIndexAt(cameraX), at[chunk[1]]);
        std::array<int32_t, 3> next;
        for (int i = 0; i < 3; ++i) {
            next[i] = chunk[plan.from[i]];
            if (plan.moves[i]) {
                at[next[i]] = plan.index[i];
                ++regenerated[next[i]];
            }
        }
        chunk = next;
    }
    std::array<int32_t, 3> Indices() const { return {at[chunk[0]], at[chunk[1]], at[chunk[2]]}; }
};

// Even the chunk that stays at index 0 is regenerated: chunk 1 only changes slot, yet its count
// rises to 1.
TEST(TerrainRecycling, CrossingRightReplacesAllThree) {
    Strip s;
    s.Step(250);
    EXPECT_EQ(s.regenerated, (std::array<int32_t, 3>{0, 0, 0}));
    s.Step(510);
    EXPECT_EQ(s.Indices(), (std::array<int32_t, 3>{0, 1, 2}));
    EXPECT_EQ(s.chunk, (std::array<int32_t, 3>{1, 2, 0}));
    EXPECT_EQ(s.regenerated, (std::array<int32_t, 3>{1, 1, 1}));
}

// Chunk 2 goes from index 1 to -2, while chunks 0 and 1 keep their index and their ground.
TEST(TerrainRecycling, CrossingLeftMovesOnlyTheOldRightChunk) {
    Strip s;
    s.Step(-10);
    EXPECT_EQ(s.Indices(), (std::array<int32_t, 3>{-2, -1, 0}));
    EXPECT_EQ(s.chunk, (std::array<int32_t, 3>{2, 0, 1}));
    EXPECT_EQ(s.regenerated, (std::array<int32_t, 3>{0, 0, 1}));
}

TEST(TerrainRecycling, LongJumpsSettleAroundTheCamera) {
    for (float x : {-2600.0f, 4100.0f, -40.0f}) {
        Strip s;
        // A jump may need several plans: x = -2600 lies in chunk -6, far from the starting middle
        // of 0. Five steps must be enough.
        for (int step = 0; step < 5; ++step) s.Step(x);
        int32_t P = ChunkIndexAt(x);
        EXPECT_EQ(s.Indices(), (std::array<int32_t, 3>{P - 1, P, P + 1})) << x;
        std::array<int32_t, 3> before = s.regenerated;
        s.Step(x);
        EXPECT_EQ(s.regenerated, before) << "a settled strip keeps still";
    }
}

// Both designations share the 20-degree limit; UnderWater only picks the side of the water level.
// Ground at 20 under water at 50 takes the wet one, ground at 100 the dry one.
TEST(TerrainPrefabDesignation, SlopeAndWaterDecidePlacement) {
    TerrainPrefabDesignation dry, wet;
    wet.UnderWater = true;
    EXPECT_EQ(dry.AngleHigh, 20.0f);
    struct Case {
        float slope, y, water;
        bool dryTakes, wetTakes;
    };
    const Case cases[] = {
        {10, 100, 50, true, false},  {10, 20, 50, false, true},
        {20, 100, 50, true, false},                             // the limit itself is allowed
        {25, 100, 50, false, false},                            // too steep for either
        {25, 20, 50, false, false},  {5, 0, -10, true, false},  // no water: nothing lies under it
    };
    for (const Case& c : cases) {
        EXPECT_EQ(dry.Accepts(c.slope, c.y, c.water), c.dryTakes) << c.slope << " " << c.y;
        EXPECT_EQ(wet.Accepts(c.slope, c.y, c.water), c.wetTakes) << c.slope << " " << c.y;
    }
}

}  // namespace
}  // namespace bw
