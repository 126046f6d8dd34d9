// The duplicator as the library builds it: a sweep of a second copies what its lasers met to the
// output with new identifiers (references inside the scan follow the copies, those outside are
// cleared), a sweep cut short copies nothing, and the originals may go.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/physics2d/Rigidbody2D.h"
#include "game/core/Part.h"
#include "game/core/WorldController.h"
#include "game/logic/Switch.h"
#include "game/parts/destructive/Duplicator.h"
#include "game/parts/riders/Person.h"
#include "game/parts/riders/Vehicle.h"
#include "game/records/PartSetting.h"
#include "tests/game/parts/propulsion/PropulsionFixture.h"

namespace bw::test {
namespace {

constexpr int kDuplicator = 60, kCrate = 14, kEngine = 27, kSmallWheel = 18, kPerson = 47,
              kSeat = 48;
constexpr float kSpace = 1000;
// The input's middle and the output's lie this far either side of the duplicator's centre, and
// the floor of both is this high above it.
constexpr float kSide = 2.5f, kFloor = 0.25f;

class DuplicatorTest : public PropulsionFixture {
protected:
    DuplicatorTest() {
        dup = Make<Duplicator>(kDuplicator, {0, kSpace, 0});
        Hold(dup);
    }
    /// Keeps the duplicator where it is and level whatever lies on it.
    void Hold(Part* p) {
        Get(p, "Fixed Position")->Value = 1;
        Get(p, "Fixed Rotation")->Value = 1;
    }
    std::vector<Part*> Of(int prefab) const {
        std::vector<Part*> out;
        for (Part* p : world->Parts())
            if (p && p->partData->PartPrefab == prefab && !p->object()->destroyPending())
                out.push_back(p);
        return out;
    }
    /// Switches it on in play and runs a second and a little.
    void Sweep() {
        Get(dup, "Control Switch")->Value = 1;
        Play();
        Steps(55);
    }
    Duplicator* dup = nullptr;
};

TEST_F(DuplicatorTest, ACrateInTheInputComesOutCopiedAtTheOutputWithANewIdentifier) {
    Part* crate = world->CreatePart(kCrate, {-kSide + 0.3f, kSpace + kFloor + 0.7f, 0});
    Steps(1);
    Get(crate, "Set Scale")->Value = 1.2f;
    crate->RestoreFromData(crate->partData);
    Steps(1);
    Get(dup, "Control Switch")->Value = 1;
    Play();
    Steps(10);
    EXPECT_TRUE(dup->scanning);
    EXPECT_TRUE(dup->laserMeshLeft->activeSelf());
    Steps(45);
    EXPECT_FALSE(dup->scanning);
    EXPECT_EQ(Get(dup, "Control Switch")->Value, 0) << "a finished scan switches it off";
    EXPECT_FALSE(dup->laserMeshLeft->activeSelf());
    auto crates = Of(kCrate);
    ASSERT_EQ(crates.size(), 2u);
    Part* copy = crates[0] == crate ? crates[1] : crates[0];
    EXPECT_NE(copy->partData->pid, crate->partData->pid);
    EXPECT_GT(copy->partData->pid, 100000000);
    EXPECT_EQ(world->GetPartById(copy->partData->pid), copy);
    Vector2 a = Body(crate).position(), b = Body(copy).position();
    EXPECT_NEAR(b.x - a.x, 2 * kSide, 0.05f) << "at the same place in the output";
    EXPECT_NEAR(b.y, a.y, 0.05f);
    EXPECT_FLOAT_EQ(Get(copy, "Set Scale")->Value, 1.2f) << "with the original's settings";
    EXPECT_NE(Get(copy, "Set Scale"), Get(crate, "Set Scale")) << "its own record";
    EXPECT_TRUE(copy->connectedJoints.empty());
    EXPECT_EQ(copy->playState, PlayState::Play);
    EXPECT_EQ(dup->copies, 1);
    Steps(60);
    EXPECT_EQ(Of(kCrate).size(), 2u) << "one sweep, one copy";
}

TEST_F(DuplicatorTest, SwitchedOffDuringTheSweepItCopiesNothing) {
    world->CreatePart(kCrate, {-kSide, kSpace + kFloor + 0.5f, 0});
    Steps(1);
    Get(dup, "Control Switch")->Value = 1;
    Play();
    Steps(30);
    ASSERT_TRUE(dup->scanning);
    EXPECT_FALSE(dup->scannedParts.empty()) << "the lasers met the crate";
    Get(dup, "Control Switch")->Value = 0;
    Steps(1);
    EXPECT_FALSE(dup->scanning);
    EXPECT_TRUE(dup->scannedParts.empty());
    EXPECT_FALSE(dup->laserMeshRight->activeSelf());
    Steps(60);
    EXPECT_EQ(Of(kCrate).size(), 1u);
    EXPECT_EQ(dup->copies, 0);
}

TEST_F(DuplicatorTest, DestroyOriginalMovesWhatItScannedToTheOutput) {
    Ref<Part> crate = world->CreatePart(kCrate, {-kSide, kSpace + kFloor + 0.6f, 0});
    Steps(1);
    Get(dup, "Destroy Original")->Value = 1;
    Sweep();
    EXPECT_FALSE(crate && !crate->object()->destroyPending());
    auto crates = Of(kCrate);
    ASSERT_EQ(crates.size(), 1u);
    EXPECT_NEAR(Body(crates[0]).position().x, kSide, 0.05f);
}

TEST_F(DuplicatorTest, ASeatCopiedWithItsRiderComesOutEmptyAndTheOriginalKeepsIt) {
    // Seated, the rider sits in the input too: both are copied. The seat's copy names the same
    // person in its record, and a person is held by one seat at a time.
    auto* seat = Make<Vehicle>(kSeat, {-kSide, kSpace + kFloor + 0.5f, 0});
    auto* person = Make<Person>(kPerson, {-kSide - 6, kSpace + 1, 0});
    ASSERT_TRUE(seat && person);
    Steps(1);
    seat->nearbyPerson = person;
    seat->SitDown();
    Steps(1);
    ASSERT_TRUE(seat->Occupied());
    Sweep();
    Steps(2);
    auto seats = Of(kSeat);
    ASSERT_EQ(seats.size(), 2u);
    auto* copy = static_cast<Vehicle*>(seats[0] == seat ? seats[1] : seats[0]);
    EXPECT_FALSE(copy->Occupied()) << "the copy took a rider";
    EXPECT_EQ(copy->Rider(), nullptr);
    EXPECT_TRUE(seat->Occupied()) << "the original lost its rider";
    EXPECT_EQ(seat->Rider(), person);
    EXPECT_EQ(Of(kPerson).size(), 2u) << "the rider is copied as a person standing free";
}

TEST_F(DuplicatorTest, AnEngineCopiedWithItsWheelDrivesTheCopyAndOneCopiedAloneDrivesNothing) {
    struct Case {
        bool wheelInside;
    } cases[] = {{true}, {false}};
    for (const Case& c : cases) {
        world->ClearConfirmed();
        Steps(2);
        dup = Make<Duplicator>(kDuplicator, {0, kSpace, 0});
        Hold(dup);
        world->SetPlayState(PlayState::Pause, false);
        Part* engine = world->CreatePart(kEngine, {-kSide - 0.4f, kSpace + kFloor + 0.5f, 0});
        // Beside the duplicator, out of its lasers' reach but within the belt's, or in the input
        // with the engine.
        Vector3 wheelAt = c.wheelInside ? Vector3{-kSide + 0.8f, kSpace + kFloor + 0.55f, 0}
                                        : Vector3{-7, kSpace + 1, 0};
        Part* wheel = world->CreatePart(kSmallWheel, wheelAt);
        Steps(1);
        engine->PartSelected(wheel);
        ASSERT_EQ(Get(engine, "Control Wheel")->IndexValue, wheel->partData->pid);
        Sweep();
        auto engines = Of(kEngine);
        ASSERT_EQ(engines.size(), 2u) << c.wheelInside;
        Part* copy = engines[0] == engine ? engines[1] : engines[0];
        EXPECT_EQ(Get(engine, "Control Wheel")->IndexValue, wheel->partData->pid)
            << "the original keeps its wheel";
        auto wheels = Of(kSmallWheel);
        if (c.wheelInside) {
            ASSERT_EQ(wheels.size(), 2u);
            Part* wheelCopy = wheels[0] == wheel ? wheels[1] : wheels[0];
            EXPECT_EQ(Get(copy, "Control Wheel")->IndexValue, wheelCopy->partData->pid)
                << "the copy drives the copied wheel";
        } else {
            EXPECT_EQ(wheels.size(), 1u);
            EXPECT_EQ(Get(copy, "Control Wheel")->IndexValue, -1)
                << "a wheel left outside is no wheel of the copy";
        }
    }
}

}  // namespace
}  // namespace bw::test
