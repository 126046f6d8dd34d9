#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/physics2d/Collider2D.h"
#include "game/core/RopeLink.h"
#include "tests/game/core/WorldFixture.h"
#include "tests/support/LogCapture.h"

namespace bw {
namespace {

using test::WorldFixture;

class LoadSaveTest : public WorldFixture {
protected:
    std::shared_ptr<WorldData> Capture() {
        auto d = std::make_shared<WorldData>();
        for (Part* p : scene.FindAll<Part>()) d->partsData.push_back(p->partData->Copy());
        return d;
    }
    static std::shared_ptr<PartData> Record(int prefab, int pid, float x, float y) {
        auto r = std::make_shared<PartData>();
        r->PartPrefab = prefab;
        r->pid = pid;
        r->PartName = "Loaded";
        r->lastPositions.push_back(std::make_shared<SerializableVector3>(x, y, 0.f));
        r->lastRotations.push_back(30);
        r->savedVelocities.push_back(std::make_shared<SerializableVector2>(1.f, 2.f));
        return r;
    }
};

TEST_F(LoadSaveTest, RestoresKeptPartsInPlaceRemovesOthersAndCreatesMissingOnesFrozen) {
    Part* kept = Add(1, 1, 1);
    Part* gone = Add(0, 5, 5);
    const int gonePid = gone->partData->pid;
    auto data = Capture();
    data->partsData.erase(data->partsData.begin() + 1);  // `gone` is not in the project
    data->partsData.push_back(Record(19, 123456780, 10, 4));
    Body(kept)->SetPosition({-7, -7});

    world->LoadSave(data);
    // Kept: the same object, back at its saved pose.
    EXPECT_EQ(world->GetPartById(kept->partData->pid), kept);
    EXPECT_FLOAT_EQ(Body(kept)->position().x, 1);
    // Only in the project: made now from template 19, initialised and frozen by the frame's end.
    Part* made = world->GetPartById(123456780);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->partData->PartPrefab, 19);
    EXPECT_FALSE(made->_init);
    Step();
    EXPECT_EQ(scene.FindAll<Part>().size(), 2u);
    EXPECT_EQ(world->GetPartById(gonePid), nullptr);
    ASSERT_TRUE(made->_init);
    EXPECT_EQ(made->playState, PlayState::Pause);
    EXPECT_EQ(Body(made)->bodyType(), RigidbodyType2D::Kinematic);
    EXPECT_NEAR(Body(made)->position().x, 10, 1e-4f);
    EXPECT_NEAR(Body(made)->rotation(), 30, 1e-3f);
    // Initialisation replaced the record's kept velocity of the new part.
    EXPECT_FLOAT_EQ(made->partData->savedVelocities[0]->x, 0);
    EXPECT_EQ(made->object()->name, "123456780_Loaded");
    // Loaded identifiers are not entered as handed out.
    EXPECT_EQ(world->usedIds.count(123456780), 0u);
}

// Undo and rewind restore every part, most of them to what they already are: a part given its
// own state again must not be moved or have its shapes rebuilt (a rebuilt shape drops its
// contacts, and rebuilding every part of a large world at once is quadratic in the broad phase).
TEST_F(LoadSaveTest, RestoringPartsToWhatTheyAreMovesAndRebuildsNothing) {
    struct Case {
        const char* what;
        int index;
        const char* sizeName;  // a setting given a size other than 1 first, or null
    };
    const Case cases[] = {
        {"metal beam", 0, nullptr},     {"wooden beam", 1, nullptr}, {"block", 9, nullptr},
        {"shape", 13, nullptr},         {"wheel", 19, nullptr},      {"long block", 9, "Length"},
        {"big shape", 13, "Set Scale"},
    };
    for (const Case& c : cases) {
        Part* p = Add(c.index, 0, 30);
        ASSERT_NE(p, nullptr) << c.what;
        if (c.sizeName) {
            auto s = p->partData->GetSetting(c.sizeName);
            ASSERT_NE(s, nullptr) << c.what;
            s->Value = 2;
            p->RestoreFromData(p->partData);
        }
        Step();
        Rigidbody2D* rb = Body(p);
        // Left alone, a body at rest sleeps; only a real move or change wakes it.
        rb->Sleep();
        Step();
        ASSERT_TRUE(rb->IsSleeping()) << c.what;
        const Vector2 at = rb->position();
        const float angle = rb->rotation();
        std::vector<std::pair<const Collider2D*, const b2Fixture*>> shapes;
        for (Collider2D* col : p->object()->GetComponentsInChildren<Collider2D>(true)) {
            ASSERT_GT(col->shapeCount(), 0) << c.what;
            shapes.emplace_back(col, col->fixtures()[0]);
        }
        ASSERT_FALSE(shapes.empty()) << c.what;

        world->LoadSave(Capture());
        Step();
        EXPECT_TRUE(rb->IsSleeping()) << c.what;
        EXPECT_EQ(rb->position(), at) << c.what;
        EXPECT_EQ(rb->rotation(), angle) << c.what;
        for (auto [col, fixture] : shapes) {
            ASSERT_GT(col->shapeCount(), 0) << c.what;
            EXPECT_EQ(col->fixtures()[0], fixture) << c.what << ": " << col->object()->name;
        }
        p->DoDestroy();
        Step();
    }
}

// A record no safe value exists for is left out wherever it stands: the world part it belonged
// to goes, a part only in the project is not made, and the refusals are told in file order with
// the count after them, however the restore visits the records.
TEST_F(LoadSaveTest, RecordsThatCannotBeMadeSafeAreLeftOutAndToldInFileOrder) {
    Part* spoiled = Add(1, 0, 0);
    Part* kept = Add(1, 4, 0);
    const int spoiledPid = spoiled->partData->pid;
    auto data = Capture();  // spoiled, kept: the world's order
    auto offWorld = [](PartData& r) {
        r.lastPositions.at(0) = std::make_shared<SerializableVector3>(1e30f, 0.f, 0.f);
    };
    offWorld(*data->partsData[0]);
    auto newSpoiled = Record(1, 111111121, 0, 8);
    offWorld(*newSpoiled);
    auto newHealthy = Record(1, 111111122, 4, 8);
    // File order: the new spoiled one first, then the world's two, then the new healthy one.
    data->partsData.insert(data->partsData.begin(), newSpoiled);
    data->partsData.push_back(newHealthy);

    test::LogCapture log;
    auto report = world->LoadSave(data);
    Step();
    EXPECT_EQ(report.partsSkipped, 2);
    EXPECT_EQ(world->lastLoad.partsSkipped, 2);
    EXPECT_EQ(world->GetPartById(spoiledPid), nullptr);
    EXPECT_EQ(world->GetPartById(kept->partData->pid), kept);
    EXPECT_EQ(world->GetPartById(111111121), nullptr);
    EXPECT_NE(world->GetPartById(111111122), nullptr);
    std::vector<std::string> told;
    for (const std::string& l : log.lines)
        if (l.find("not restored") != std::string::npos || l.find("Restore left out") == 0)
            told.push_back(l.substr(0, l.find(':')));
    const std::vector<std::string> expected = {
        "Part 111111121 not restored", "Part " + std::to_string(spoiledPid) + " not restored",
        "Restore left out 2 parts, 0 joints and 0 ropes that cannot be simulated safely"};
    EXPECT_EQ(told, expected);
}

TEST_F(LoadSaveTest, EmptyDataLeavesTheWorldUntouched) {
    Add(1);
    world->LoadSave(nullptr);
    world->LoadSave(std::make_shared<WorldData>());
    Step();
    EXPECT_EQ(scene.FindAll<Part>().size(), 1u);
}

TEST_F(LoadSaveTest, UnknownOrReservedTemplateIsLoggedAndSkipped) {
    auto data = std::make_shared<WorldData>();
    data->partsData.push_back(Record(9999, 111111111, 0, 0));
    int reserved = ReservedNumber();  // not built yet
    if (reserved >= 0) data->partsData.push_back(Record(reserved, 111111112, 0, 0));
    data->partsData.push_back(nullptr);
    data->partsData.push_back(Record(1, 111111113, 0, 0));
    test::LogCapture log;
    world->LoadSave(data);
    Step();
    EXPECT_TRUE(log.Contains("9999"));
    if (reserved >= 0) {
        EXPECT_TRUE(log.Contains("number " + std::to_string(reserved)));
    }
    ASSERT_EQ(scene.FindAll<Part>().size(), 1u);
    EXPECT_NE(world->GetPartById(111111113), nullptr);
}

TEST_F(LoadSaveTest, DisabledTemplateIsCreatableByIndex) {
    auto data = std::make_shared<WorldData>();
    data->partsData.push_back(Record(91, 111111114, 0, 0));  // the cannon's projectile
    world->LoadSave(data);
    Step();
    EXPECT_NE(world->GetPartById(111111114), nullptr);
}

TEST_F(LoadSaveTest, RopesAndJointsAreReconciledByIdentifier) {
    Part* a = Add(1, 0, 0);
    Part* b = Add(1, 3, 0);
    auto oldRope = std::make_shared<RopeData>();
    oldRope->rope_id = 400000001;
    world->ropesDataList.push_back(oldRope);
    auto keptJoint = std::make_shared<JointData>();
    keptJoint->joint_id = 200000001;
    world->jointsDataList.push_back(keptJoint);

    auto data = Capture();
    auto rope = std::make_shared<RopeData>();
    rope->rope_id = 400000002;
    rope->part_a_id = a->partData->pid;
    rope->part_b_id = b->partData->pid;
    auto orphan = std::make_shared<RopeData>();
    orphan->rope_id = 400000003;
    orphan->part_a_id = 12345;
    data->ropesData = {rope, orphan};
    auto sameJoint = std::make_shared<JointData>();
    sameJoint->joint_id = 200000001;
    auto pair = std::make_shared<JointPartPair>();
    pair->part_id_a = a->partData->pid;
    pair->part_id_b = 99999;  // not in the world
    auto newJoint = std::make_shared<JointData>();
    newJoint->joint_id = 200000002;
    newJoint->part_pair_list.push_back(pair);
    data->jointsData = {sameJoint, newJoint};

    test::LogCapture log;
    world->LoadSave(data);
    ASSERT_EQ(world->ropesDataList.size(), 2u);
    EXPECT_EQ(world->ropesDataList[0], rope);
    ASSERT_EQ(world->jointsDataList.size(), 2u);
    EXPECT_EQ(world->jointsDataList[0], keptJoint);  // present in both: left as it was
    EXPECT_EQ(world->jointsDataList[1], newJoint);
    EXPECT_TRUE(log.Contains("Missing 1 or more parts"));
    ASSERT_EQ(a->ropes.size(), 1u);
    EXPECT_EQ(a->ropes[0]->data, rope);
    EXPECT_TRUE(a->connectedJoints.empty());
}

}  // namespace
}  // namespace bw
