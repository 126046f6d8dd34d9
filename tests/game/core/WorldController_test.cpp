/*
 * Pins down how the world hands out identifiers, applies environments, filters mode values, sets
 * up layer collisions and forgets destroyed parts. The fixture has built the scene and run one
 * frame before each body, so the checks start from the world's default settings. The tests then
 * call the controller and read its public fields and the scene's physics directly, stepping a
 * frame where objects must settle or go.
 */
#include "game/core/WorldController.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/physics2d/Physics2D.h"
#include "engine/platform/Files.h"
#include "engine/platform/Random.h"
#include "engine/render/Png.h"
#include "tests/game/core/WorldFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace bw {
namespace {

using test::WorldFixture;

class WorldControllerTest : public WorldFixture {};

TEST_F(WorldControllerTest, IdentifierFormats) {
    Random::InitState(7);
    for (int i = 0; i < 500; ++i) {
        // A leading 1 and eight digits without a 9 keep part numbers from 100000000 to 188888888,
        // within a 32-bit int.
        std::string part = std::to_string(world->GenerateUniqueID("part"));
        ASSERT_EQ(part.size(), 9u);
        EXPECT_EQ(part[0], '1');
        EXPECT_EQ(part.find('9', 1), std::string::npos) << part;
        EXPECT_EQ(std::to_string(world->GenerateUniqueID("rope"))[0], '4');
        std::string other = std::to_string(world->GenerateUniqueID("banana"));
        // An unknown type gets no leading digit, and leading zeros vanish in the text, so the
        // length has only an upper bound.
        EXPECT_LE(other.size(), 8u);
        EXPECT_EQ(other.find('9'), std::string::npos) << other;
    }
    struct Kind {
        const char* type;
        char digit;
    };
    // "joint" also opens "joint pair", so matching on the first word alone would give 2 for both.
    for (Kind k : {Kind{"joint", '2'}, Kind{"joint pair", '3'}, Kind{"AndOr", '5'}})
        EXPECT_EQ(std::to_string(world->GenerateUniqueID(k.type))[0], k.digit) << k.type;
}

TEST_F(WorldControllerTest, IdentifiersAreUniqueUntilReleased) {
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) ASSERT_TRUE(seen.insert(world->GenerateUniqueID("part")).second);
    EXPECT_EQ(world->usedIds.size(), 2000u);

    // Replaying the generator hands out the same first number only after it is released.
    Random::InitState(99);
    int first = world->GenerateUniqueID("rope");
    Random::InitState(99);
    EXPECT_NE(world->GenerateUniqueID("rope"), first);
    world->RemoveUsedID(first);
    // The second number is still in use, but this replay draws the released one first.
    Random::InitState(99);
    EXPECT_EQ(world->GenerateUniqueID("rope"), first);
}

TEST_F(WorldControllerTest, EnvironmentSetsDragAtmosphereAndGravity) {
    EXPECT_FLOAT_EQ(world->AirDrag, 0.05f);
    EXPECT_FLOAT_EQ(Physics2D::Of(scene).gravity().y, -9.86f);
    EnvironmentData thin = WorldController::DefaultEnvironment();
    // No pressure must mean no drag.
    thin.AtmospherePressure = 0;
    // Gravity is stored as a positive strength and applied downward: 1.6 becomes a y of -1.6.
    thin.Gravity = 1.6f;
    thin.AtmosphereFadeoutStart = 10;
    thin.AtmosphereFadeoutEnd = 20;
    world->environmentDatas.push_back(thin);
    world->SetEnvironment(1);
    EXPECT_EQ(world->EnvironmentId, 1);
    EXPECT_FLOAT_EQ(world->AirDrag, 0);
    EXPECT_FLOAT_EQ(world->AtmosphereFadeOutStart, 10);
    EXPECT_FLOAT_EQ(world->AtmosphereFadeOutEnd, 20);
    EXPECT_FLOAT_EQ(Physics2D::Of(scene).gravity().y, -1.6f);

    // A number this build has no environment for falls back to the default, never to none.
    world->SetEnvironment(7);
    EXPECT_EQ(world->EnvironmentId, 0);
    ASSERT_NE(world->currentEnvironment(), nullptr);
    // Gravity was -1.6 until now, so the fallback must reapply the physics and not just reset the
    // number.
    EXPECT_FLOAT_EQ(Physics2D::Of(scene).gravity().y, -world->environmentDatas[0].Gravity);
}

TEST_F(WorldControllerTest, ModesAcceptOnlyKnownValues) {
    world->SetGrabMode(2);
    EXPECT_EQ(world->GrabMode, GrabMode::OnlyRotation);
    // Values outside the range leave the last accepted mode standing.
    world->SetGrabMode(3);
    world->SetGrabMode(-1);
    EXPECT_EQ(world->GrabMode, GrabMode::OnlyRotation);
    // Fractions are cut off, not rounded: 1.9 selects mode 1.
    world->SetGrabMode(1.9f);
    EXPECT_EQ(world->GrabMode, GrabMode::NoRotation);
    world->SetCollideMode(1.5f);
    EXPECT_EQ(world->collideMode, CollideMode::Overlap);
    world->SetCollideMode(7);
    EXPECT_EQ(world->collideMode, CollideMode::Overlap);
}

TEST_F(WorldControllerTest, CollisionLayerMatrix) {
    auto& p = Physics2D::Of(scene);
    // Pairs hold the smaller layer first, as the loops below look them up.
    std::set<std::pair<int, int>> never = {{0, 8}, {0, 4}, {0, 10}, {0, 12}, {8, 8}, {12, 12}};
    for (int a = 14; a <= 18; ++a) {
        never.insert({std::min(a, 12), std::max(a, 12)});
        // Layers 14 to 18 ignore one another but not themselves: 14 with 15 is ignored, 14 with 14
        // collides.
        for (int b = 14; b <= 18; ++b)
            if (a != b) never.insert({std::min(a, b), std::max(a, b)});
    }
    for (int a = 0; a < 32; ++a)
        for (int b = a; b < 32; ++b)
            EXPECT_EQ(p.GetIgnoreLayerCollision(a, b), never.count({a, b}) > 0) << a << "," << b;
}

TEST_F(WorldControllerTest, GetPartByIdFindsLivePartsOnly) {
    Part* p = Add(1);
    int pid = p->partData->pid;
    EXPECT_EQ(world->GetPartById(pid), p);
    EXPECT_EQ(world->GetPartById(pid + 1), nullptr);
    p->DoDestroy();
    // No frame has run since the destroy, so the lookup must drop the part at once.
    EXPECT_EQ(world->GetPartById(pid), nullptr);
    EXPECT_EQ(world->usedIds.count(pid), 0u);
}

TEST_F(WorldControllerTest, ClearAsksFirstAndRemovesEverything) {
    Add(1);
    Add(19, 3, 0);
    // This record has no rope object in the scene, so clearing must empty the list itself.
    world->ropesDataList.push_back(std::make_shared<RopeData>());
    world->ClearConfirmed();
    Step();
    EXPECT_TRUE(scene.FindAll<Part>().empty());
    EXPECT_TRUE(world->ropesDataList.empty());
}

}  // namespace
}  // namespace bw
