/*
 * Checks the simulation controls: play, pause, rewind, undo and redo, loading a project, and the
 * shortcuts for them. AddSave appends a snapshot to `saves`, and savePosition counts from 1, so
 * position n stands for saves[n - 1] and 0 means that nothing is to be restored. Undo and Redo
 * move that position and write the snapshot into the live world, while Reset goes back to where
 * play began, which is kept apart from the history. LoadSave clears the world and fills it after a
 * delay, so those tests step frames between their checks. Later tests cover how snapshots share
 * part records and stay within a memory budget.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/input/Input.h"
#include "engine/platform/Settings.h"
#include "game/core/Rope.h"
#include "game/core/RopeLink.h"
#include "game/history/SimulationControlUI.h"
#include "game/history/WorldCapture.h"
#include "game/project/ProjectFile.h"
#include "tests/game/core/WorldFixture.h"
#include "tests/support/LogCapture.h"

namespace bw {
namespace {

using test::WorldFixture;

// The world with the simulation controls and their five buttons (plain objects shown and hidden).
class SimulationControlTest : public WorldFixture {
protected:
    SimulationControlTest() {
        // Input is static and outlives a test, so it is cleared here and again in the destructor;
        // a key left down would otherwise reach the next test.
        Input::Reset();
        Object* o = scene.CreateObject("Simulation Control");
        sim = o->AddComponent<SimulationControlUI>();
        // The buttons are bound before the first step, so the controls already have them when they
        // start and set which are shown.
        for (auto* b : {&sim->playButton, &sim->pauseButton, &sim->resetButton, &sim->undoButton,
                        &sim->redoButton})
            *b = scene.CreateObject("button", o);
        Step();
    }
    ~SimulationControlTest() override { Input::Reset(); }

    bool Shown(const Ref<Object>& b) const { return b->activeSelf(); }
    int Steps() const { return static_cast<int>(sim->saves.size()); }
    /// Seconds of frames of one fixed step each.
    void Wait(float seconds) { Step(static_cast<int>(seconds / 0.02f + 0.5f)); }
    // Plays one key stroke over two frames: modifiers and key go down for the first and come up
    // for the second, so the same key can be pressed anew by the next call. The world therefore
    // advances by two steps with each call.
    void Keys(std::initializer_list<const char*> held, const char* pressed) {
        for (auto* k : held) Input::InjectKey(k, true);
        Input::InjectKey(pressed, true);
        Input::BeginFrame();
        scene.Frame(0.02f);
        for (auto* k : held) Input::InjectKey(k, false);
        Input::InjectKey(pressed, false);
        Input::BeginFrame();
        scene.Frame(0.02f);
    }

    SimulationControlUI* sim = nullptr;
};

TEST_F(SimulationControlTest, StartsPausedWithUndoAndRedoHidden) {
    EXPECT_EQ(SimulationControlUI::instance, sim);
    EXPECT_EQ(sim->savePosition, 0);
    EXPECT_TRUE(Shown(sim->playButton));
    EXPECT_FALSE(Shown(sim->pauseButton));
    EXPECT_FALSE(Shown(sim->undoButton));
    EXPECT_FALSE(Shown(sim->redoButton));
    // A second controller removes itself.
    Object* dup = scene.CreateObject("Second");
    dup->AddComponent<SimulationControlUI>();
    // The removal is complete after a step, which is why the search by name comes after it.
    Step();
    EXPECT_EQ(SimulationControlUI::instance, sim);
    EXPECT_EQ(scene.Find("Second"), nullptr);
}

// One change puts the position at 1, and Undo takes it to 0. There is no snapshot for 0, so the
// part stays in the world and just the position and the buttons change.
TEST_F(SimulationControlTest, UndoAfterOneChangeLoadsNothingAndHidesUndo) {
    Part* p = Add(1, 0, 0);
    sim->AddSave();
    EXPECT_EQ(sim->savePosition, 1);
    EXPECT_TRUE(Shown(sim->undoButton));
    EXPECT_FALSE(Shown(sim->redoButton));

    sim->Undo();
    Step();
    EXPECT_EQ(sim->savePosition, 0);
    EXPECT_EQ(world->GetPartById(p->partData->pid), p);  // position 0: nothing restored
    EXPECT_FALSE(Shown(sim->undoButton));
    EXPECT_TRUE(Shown(sim->redoButton));
    // Nothing lies below the first step: the position stays at 0.
    sim->Undo();
    EXPECT_EQ(sim->savePosition, 0);
    sim->Redo();
    EXPECT_EQ(sim->savePosition, 1);
    sim->Redo();
    EXPECT_EQ(sim->savePosition, 1);
    EXPECT_FALSE(Shown(sim->redoButton));
}

TEST_F(SimulationControlTest, ANewChangeAfterUndosIsAppendedKeepingLaterSteps) {
    for (int i = 0; i < 3; ++i) {
        Add(1, static_cast<float>(i) * 2, 0);
        sim->AddSave();
    }
    // Holds the two steps by shared pointer, so the checks below can tell that the same objects
    // are still in place and not equal copies.
    auto second = sim->saves[1], third = sim->saves[2];
    sim->Undo();
    sim->Undo();
    Step();
    EXPECT_EQ(sim->savePosition, 1);
    EXPECT_EQ(world->Parts().size(), 1u);
    EXPECT_TRUE(Shown(sim->redoButton));

    Add(1, 9, 0);
    // The position is 1 here, yet the new step goes to the end as the fourth and the position
    // jumps to 4. Steps 2 and 3 are not cut off, so the next Undo lands on step 3.
    sim->AddSave();
    EXPECT_EQ(Steps(), 4);
    EXPECT_EQ(sim->savePosition, 4);
    EXPECT_EQ(sim->saves[1], second);
    EXPECT_EQ(sim->saves[2], third);
    EXPECT_FALSE(Shown(sim->redoButton));
    EXPECT_TRUE(Shown(sim->undoButton));
    // Undo now walks back through the kept steps: step 3 held three parts.
    sim->Undo();
    Step();
    EXPECT_EQ(world->Parts().size(), 3u);
}

TEST_F(SimulationControlTest, UndoAndRedoBringBackEachStep) {
    Part* a = Add(1, 0, 0);
    const int pidA = a->partData->pid;
    sim->AddSave();  // 1: a at (0, 0)
    Body(a)->SetPosition({3, 1});
    sim->AddSave();  // 2: a at (3, 1)
    // Ids are remembered instead of pointers, because undoing past this step removes the part and
    // redo makes a new object with the same id.
    const int pidB = Add(19, 6, 0)->partData->pid;
    sim->AddSave();  // 3: a and b

    sim->Undo();
    Step();
    EXPECT_EQ(world->GetPartById(pidB), nullptr);
    EXPECT_NEAR(Body(world->GetPartById(pidA))->position().x, 3, 1e-4f);
    sim->Undo();
    Step();
    EXPECT_NEAR(Body(world->GetPartById(pidA))->position().x, 0, 1e-4f);

    // Two redos without a frame between them, from position 1 to 3. The new part must come out
    // right even though step 2 was passed through at once.
    sim->Redo();
    sim->Redo();
    Step();
    Part* back = world->GetPartById(pidB);  // made anew from its record, frozen
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->playState, PlayState::Pause);
    EXPECT_NEAR(Body(back)->position().x, 6, 1e-4f);
    EXPECT_NEAR(Body(world->GetPartById(pidA))->position().x, 3, 1e-4f);
}

TEST_F(SimulationControlTest, DeletingARopedPartThenUndoAndRedoKeepExactlyOneRope) {
    Part* a = Add(1, 0, 0);
    Part* b = Add(1, 0, -3);
    auto d = std::make_shared<RopeData>();
    d->rope_id = world->GenerateUniqueID("rope");
    d->SetKnot1(RopeType::Rope, a->partData->pid, 0, {0, 0}, 0, {0, 0, 0});
    d->SetKnot2(b->partData->pid, 0, {0, -3}, 0, {0, -3, 0});
    // The rope's data is entered in the world's list as well as built into an object, since the
    // test follows both the list and the objects.
    world->ropesDataList.push_back(d);
    scene.Instantiate(prefabs->RopePrefab)->GetComponent<Rope>()->BuildFromData(d);
    // Taken before the part is destroyed; afterwards the pointer must not be used and the id is
    // the way to find its successor.
    const int pidB = b->partData->pid;
    sim->AddSave();  // 1: both parts and the rope
    b->DoDestroy();
    Step();
    sim->AddSave();  // 2: a alone
    auto ropes = [&] { return scene.FindAll<Rope>().size(); };
    auto tied = [&](int pid) {
        Part* p = world->GetPartById(pid);
        // A missing part answers 99, which equals neither 0 nor 1, so the check fails instead of
        // passing for a part without ropes.
        return p ? p->ropes.size() : size_t{99};
    };
    EXPECT_EQ(ropes(), 0u);
    EXPECT_TRUE(world->ropesDataList.empty());
    // The second round shows that nothing piles up: a rope left over from the first would make the
    // counts 2 where 1 is expected.
    for (int round = 0; round < 2; ++round) {
        sim->Undo();
        Wait(0.2f);
        EXPECT_EQ(ropes(), 1u) << round;
        ASSERT_EQ(world->ropesDataList.size(), 1u) << round;
        EXPECT_EQ(world->ropesDataList[0]->rope_id, d->rope_id) << round;
        EXPECT_EQ(tied(a->partData->pid), 1u) << round;
        EXPECT_EQ(tied(pidB), 1u) << round;
        Rope* r = scene.FindAll<Rope>().at(0);
        EXPECT_NE(r->ropeJoint.get(), nullptr) << round << ": the rope holds again";
        sim->Redo();
        Wait(0.2f);
        EXPECT_EQ(ropes(), 0u) << round;
        EXPECT_TRUE(world->ropesDataList.empty()) << round;
        EXPECT_EQ(world->GetPartById(pidB), nullptr) << round;
        EXPECT_EQ(tied(a->partData->pid), 0u) << round;
    }
}

TEST_F(SimulationControlTest, EditsAfterAnUndoLeaveTheHistoryAsItWas) {
    Part* a = Add(19, 0, 0);
    ASSERT_NE(a->partData->GetSetting("Fixed Rotation"), nullptr);
    sim->AddSave();
    // A second, equal step is needed because Undo from position 1 restores nothing; from 2 it
    // loads step 1.
    sim->AddSave();
    sim->Undo();  // restores step 1 into the live part
    // The live record is changed in place, as the settings panel does.
    world->GetPartById(a->partData->pid)->partData->GetSetting("Fixed Rotation")->Value = 1;
    Body(a)->SetPosition({5, 5});
    // The live record was edited after the restore, so a 0 here means that the restore copied the
    // values and did not hand the history's own record to the part.
    EXPECT_EQ(sim->saves[0]->partsData[0]->GetSetting("Fixed Rotation")->Value, 0);
    EXPECT_FLOAT_EQ(sim->saves[0]->partsData[0]->lastPositions[0]->x, 0);
    sim->Redo();
    EXPECT_EQ(a->partData->GetSetting("Fixed Rotation")->Value, 0);
    EXPECT_NEAR(Body(a)->position().x, 0, 1e-4f);
}

TEST_F(SimulationControlTest, UndoWhilePlayingPausesWithoutRecordingFirst) {
    Part* p = Add(1, 0, 5);
    sim->AddSave();
    sim->AddSave();
    sim->Play(true);
    EXPECT_TRUE(Shown(sim->pauseButton));
    EXPECT_FALSE(Shown(sim->playButton));
    Wait(0.5f);
    // Makes sure there is a falling speed at all, or the later check that none was recorded would
    // prove nothing.
    ASSERT_LT(Body(p)->velocity().y, -1);

    sim->Undo();
    EXPECT_EQ(world->playState, PlayState::Pause);
    EXPECT_TRUE(Shown(sim->playButton));
    EXPECT_FALSE(Shown(sim->pauseButton));
    // Paused without recording: the fall's velocity was not kept.
    EXPECT_FLOAT_EQ(p->partData->savedVelocities[0]->y, 0);
    // The position went from 2 to 1, so pausing added no step of its own.
    EXPECT_EQ(sim->savePosition, 1);
    EXPECT_NEAR(Body(p)->position().y, 5, 1e-4f);
}

TEST_F(SimulationControlTest, RewindReturnsEveryPartToWherePlayStartedAndPauses) {
    Part* a = Add(1, 0, 5);
    Part* b = Add(19, 4, 8);
    // A turned part shows that rewinding restores the angle as well as the place.
    Body(b)->SetRotation(40);
    Step();
    sim->Play(true);
    Wait(1);
    ASSERT_LT(Body(a)->position().y, 3);
    sim->Reset();
    EXPECT_EQ(world->playState, PlayState::Pause);
    EXPECT_TRUE(Shown(sim->playButton));
    Step();
    for (auto [part, x, y, angle] : {std::tuple{a, 0.f, 5.f, 0.f}, std::tuple{b, 4.f, 8.f, 40.f}}) {
        EXPECT_NEAR(Body(part)->position().x, x, 1e-4f);
        EXPECT_NEAR(Body(part)->position().y, y, 1e-4f);
        EXPECT_NEAR(Body(part)->rotation(), angle, 1e-3f);
        // Paused parts are kinematic, so gravity does not move them before the next play.
        EXPECT_EQ(Body(part)->bodyType(), RigidbodyType2D::Kinematic);
    }
    // Playing again starts from there at the kept (zero) velocity.
    sim->Play(true);
    Step();
    // From rest one step hardly moves the part. A leftover speed above 5 units a second would
    // carry it more than 0.1 in a step of 0.02 s.
    EXPECT_GT(Body(a)->position().y, 4.9f);
}

// Each row plays for two seconds, pauses, does something, plays for one more second and rewinds.
// After a mere pause the rewind goes back to the first start at (0, 5); after an edit it goes to
// where the second play began.
TEST_F(SimulationControlTest, PausingKeepsTheRewindPointAndAnEditWhilePausedMovesIt) {
    struct Case {
        const char* what;
        std::function<void(SimulationControlUI&, Part&)> whilePaused;
        bool rewindsToSecondPlay;
    };
    const Case cases[] = {
        {"pause only", [](SimulationControlUI&, Part&) {}, false},
        {"part moved",
         [this](SimulationControlUI& s, Part& p) {
             Body(&p)->SetPosition({3, Body(&p)->position().y});
             // The edit is the move followed by AddSave, as a finished change in the editor would
             // record it.
             s.AddSave();
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both rows share one world, so it is emptied first; the part added next is then the one
        // at index 0.
        world->ClearConfirmed();
        Step();
        Part* p = Add(1, 0, 5);
        Body(p)->SetRotation(30);
        Step();
        sim->AddSave();
        sim->Play(true);
        Wait(2);
        sim->Pause(true);
        c.whilePaused(*sim, *p);
        Step();
        p = world->Parts().at(0);
        Vector2 secondStart = Body(p)->position();
        float secondAngle = Body(p)->rotation();
        // Keeps the two possible targets far apart, y 5 against below -5, so that the final
        // comparison cannot confuse them.
        ASSERT_LT(secondStart.y, -5);  // it fell for two seconds
        sim->Play(true);
        Wait(1);
        sim->Reset();
        Step();
        EXPECT_EQ(world->playState, PlayState::Pause);
        Vector2 want = c.rewindsToSecondPlay ? secondStart : Vector2{0, 5};
        EXPECT_NEAR(Body(p)->position().x, want.x, 1e-3f);
        EXPECT_NEAR(Body(p)->position().y, want.y, 1e-3f);
        EXPECT_NEAR(Body(p)->rotation(), c.rewindsToSecondPlay ? secondAngle : 30, 1e-2f);
        // Playing again starts as the rewound start did: the first from rest, not with the
        // fall's speed; the second with the speed kept at its pause.
        sim->Play(true);
        Step();
        // Place alone does not show which speed came back. From rest one step stays slower than 1
        // unit a second, while the speed kept at the pause is well beyond 5.
        if (!c.rewindsToSecondPlay)
            EXPECT_GT(Body(p)->velocity().y, -1) << "kept the velocity of the pause";
        else
            EXPECT_LT(Body(p)->velocity().y, -5);
    }
}

TEST_F(SimulationControlTest, LoadingEmptiesTheWorldAtOnceAndFillsItAQuarterSecondLater) {
    const int beamPid = Add(1, 0, 0)->partData->pid;  // the part itself goes with the clear
    Add(19, 3, 0);
    sim->AddSave();
    // The capture has its own part records, so removing one and moving the other alters neither
    // the live world nor the step saved above.
    auto project = sim->GetDataNow();
    project->partsData.pop_back();  // the project holds only the beam
    project->partsData[0]->lastPositions[0]->x = 7;
    // The world is left playing so that the pause found after the load is the load's doing.
    sim->Play(true);

    sim->LoadSave(project);
    EXPECT_TRUE(sim->loadPending());
    Step();
    EXPECT_TRUE(world->Parts().empty());
    EXPECT_TRUE(scene.FindAll<Part>().empty());
    // With the step above, 0.22 s have passed, just short of the quarter second. The next wait
    // brings it to 0.32 s, when the parts must be there.
    Wait(0.2f);
    EXPECT_TRUE(world->Parts().empty());
    Wait(0.1f);
    EXPECT_FALSE(sim->loadPending());
    ASSERT_EQ(world->Parts().size(), 1u);
    Part* back = world->Parts()[0];
    EXPECT_EQ(back->partData->pid, beamPid);
    EXPECT_EQ(world->playState, PlayState::Pause);
    Step();
    EXPECT_NEAR(Body(back)->position().x, 7, 1e-4f);
    EXPECT_EQ(Body(back)->bodyType(), RigidbodyType2D::Kinematic);
    EXPECT_EQ(Steps(), 1);  // the history is kept
}

TEST_F(SimulationControlTest, NullProjectLeavesTheWorldAndANewerLoadReplacesAPendingOne) {
    Add(1, 0, 0);
    test::LogCapture log;
    sim->LoadSave(nullptr);
    Step();
    EXPECT_EQ(world->Parts().size(), 1u);
    EXPECT_TRUE(log.Contains("No project to load"));

    auto first = sim->GetDataNow();
    auto second = sim->GetDataNow();
    second->partsData[0]->lastPositions[0]->y = 4;
    int loads = 0;
    sim->loaded = [&] { ++loads; };
    sim->LoadSave(first);
    // Three steps are 0.06 s, so the first load is still pending when the second arrives. One call
    // of `loaded` and a part at y 4 show that the first was dropped and not run as well.
    Step(3);
    sim->LoadSave(second);
    Wait(0.5f);
    EXPECT_EQ(loads, 1);
    ASSERT_EQ(world->Parts().size(), 1u);
    EXPECT_NEAR(Body(world->Parts()[0])->position().y, 4, 1e-4f);
}

// Part records are copied into a capture, while rope and joint data are passed on as the same
// objects. Taking the capture also writes to the live parts, whose last position is brought up to
// date.
TEST_F(SimulationControlTest, CaptureCopiesPartsAndRefreshesTheirRewindPoint) {
    Part* p = Add(1, 1, 2);
    p->partData->buoyancy = 0;
    // Moved after it was made at (1, 2), so the position in the record is out of date until the
    // capture refreshes it.
    Body(p)->SetPosition({3, 4});
    Part* q = Add(1, 6, 2);
    auto tie = [&] {
        auto* rope = scene.CreateObject("Rope")->AddComponent<RopeLink>();
        auto d = std::make_shared<RopeData>();
        d->part_a_id = p->partData->pid;
        d->part_b_id = q->partData->pid;
        rope->BuildFromData(d);
        return rope;
    };
    RopeLink* rope = tie();
    tie();
    auto joint = std::make_shared<JointData>();
    joint->centerPosition = std::make_shared<SerializableVector3>(1.f, 1.f, 0.f);
    world->jointsDataList.push_back(joint);
    sim->followingId = [p] { return p->partData->pid; };
    sim->cameraView = [] { return std::pair{12.f, Vector2{5, 6}}; };

    auto d = sim->GetDataNow();
    ASSERT_EQ(d->partsData.size(), 2u);
    EXPECT_NE(d->partsData[0], p->partData);
    // The live record holds 0, but its copy comes out with 1.
    EXPECT_EQ(d->partsData[0]->buoyancy, 1);
    EXPECT_FLOAT_EQ(p->partData->lastPositions[0]->x, 3);  // SaveState ran on the live part
    EXPECT_FLOAT_EQ(d->partsData[0]->lastPositions[0]->y, 4);
    ASSERT_EQ(d->ropesData.size(), 2u);  // each rope once, though two parts hold it
    EXPECT_EQ(d->ropesData[0], rope->data);
    ASSERT_EQ(d->jointsData.size(), 1u);
    EXPECT_EQ(d->jointsData[0], joint);
    EXPECT_EQ(d->FollowingID, p->partData->pid);
    EXPECT_EQ(d->zoom, 12);
    EXPECT_EQ(d->cameraLocation->ToVector2(), Vector2(5, 6));
    // What no callback or part supplies has a plain default: the numbers are 0, and the logic data
    // is an empty object instead of null, which the next lines rely on.
    EXPECT_EQ(d->GlobalProjectID, 0);
    EXPECT_EQ(d->VersionNumber, 0);
    ASSERT_NE(d->logicData, nullptr);
    EXPECT_TRUE(d->logicData->PartReferences.empty());
}

TEST_F(SimulationControlTest, StepsShareUnchangedPartsAndSaveLikeFreshCaptures) {
    Part* a = Add(0, 0, 0);
    Part* b = Add(9, 5, 0);
    sim->AddSave();
    // Each change to part a must give the next step its own copy of a; b is shared throughout.
    const struct {
        const char* what;
        std::function<void(PartData&)> change;
    } changes[] = {
        {"a setting's value", [](PartData& d) { d.GetSetting("Fixed Rotation")->Value = 1; }},
        {"the sign of a zero", [](PartData& d) { d.GetSetting("Fixed Rotation")->Value = -0.f; }},
        {"the depth layer", [](PartData& d) { d.Z_layer = 2; }},
        {"the paint",
         [](PartData& d) {
             d.partColorOverride = std::make_shared<SerializableColor>(1.f, 0.f, 0.f, 1.f);
         }},
        {"a kept velocity", [](PartData& d) { d.savedVelocities.at(0)->x = 3; }},
    };
    for (const auto& c : changes) {
        // A copy of the pointer and not a reference, because AddSave can make the vector move its
        // elements. `now` below is a reference and is valid until the next save.
        const auto before = sim->saves.back();
        c.change(*a->partData);
        sim->AddSave();
        const auto& now = sim->saves.back();
        ASSERT_EQ(now->partsData.size(), 2u);
        // The lists hold shared pointers, so these compare identity: part a has a record of its
        // own in the new step, while part b still uses the one from the step before.
        EXPECT_NE(now->partsData[0], before->partsData[0]) << c.what;
        EXPECT_EQ(now->partsData[1], before->partsData[1]) << c.what;
        EXPECT_TRUE(SameAsCopy(*a->partData, *now->partsData[0])) << c.what;
        // A step that shares records saves byte for byte like a capture made afresh.
        auto shared = ProjectFile::Encode(*now);
        auto fresh = ProjectFile::Encode(*sim->GetDataNow());
        // Both encodings must have succeeded before they are read through the pointers.
        ASSERT_TRUE(shared && fresh);
        EXPECT_EQ(*shared, *fresh) << c.what;
    }
    // Nothing changed: the whole step is shared; a removed part just leaves the list.
    sim->AddSave();
    // Comparing the two lists compares their pointers in order, so equality means the same records
    // and not just equal values.
    EXPECT_EQ(sim->saves.back()->partsData, sim->saves[sim->saves.size() - 2]->partsData);
    b->DoDestroy();
    Step();
    sim->AddSave();
    ASSERT_EQ(sim->saves.back()->partsData.size(), 1u);
    EXPECT_EQ(sim->saves.back()->partsData[0], sim->saves[sim->saves.size() - 2]->partsData[0]);
    // Undo restores a shared step without touching it.
    sim->Undo();
    Wait(0.5f);
    ASSERT_EQ(world->Parts().size(), 2u);
    // Changes the restored live part to -2; the step still holds the 2 set by the depth layer row,
    // so restoring did not tie the part to the shared record.
    world->Parts()[0]->partData->Z_layer = -2;
    EXPECT_EQ(sim->saves[sim->saves.size() - 2]->partsData[0]->Z_layer, 2);
}

TEST_F(SimulationControlTest, HistoryKeepsToItsMemoryBudgetDroppingTheOldestSteps) {
    Settings::SetInt(SimulationControlUI::kUndoBudgetKey, 1);  // megabytes
    std::vector<Part*> parts;
    for (int i = 0; i < 60; ++i) parts.push_back(Add(0, i * 3.f, 0));
    test::LogCapture log;
    size_t most = 0, oneStep = 0;
    for (int step = 0; step < 30; ++step) {
        // Every part changes, so no step can share with the one before.
        for (Part* p : parts) p->partData->GetSetting("Fixed Rotation")->Value = step % 2;
        for (Part* p : parts) p->partData->Z_layer = step % 5 - 2;
        sim->AddSave();
        // The first step shares with nothing before it and so measures a full step. The total may
        // exceed the budget by that much, which the limit below allows.
        if (step == 0) oneStep = sim->historyBytes();
        most = std::max(most, sim->historyBytes());
        // Dropping old steps from the front shifts the rest, so the position has to move down with
        // them to keep pointing at the newest.
        EXPECT_EQ(sim->savePosition, Steps()) << "the step just made is the current one";
    }
    ASSERT_GT(oneStep, 0u);
    EXPECT_LT(Steps(), 30) << "old steps went";
    EXPECT_GE(Steps(), 2);
    EXPECT_LE(most, (size_t{1} << 20) + oneStep);
    EXPECT_EQ(std::count_if(log.lines.begin(), log.lines.end(),
                            [](const std::string& l) { return l.find("memory budget") != l.npos; }),
              1)
        << "one line says that steps are let go";
    // The count kept along the way agrees with one made from scratch.
    size_t kept = sim->historyBytes();
    auto steps = sim->saves;
    // Emptying the list and putting it back makes the total be worked out anew, which would show a
    // running count that had drifted when steps were dropped.
    sim->saves.clear();
    EXPECT_EQ(sim->historyBytes(), 0u);
    sim->saves = steps;
    EXPECT_EQ(sim->historyBytes(), kept);
    // What is left still undoes: back to the oldest kept step, which holds the latest layers
    // of its time.
    const int kinds = Steps();
    // One undo fewer than there are steps: from position n down to 1, since 0 restores nothing.
    for (int i = 1; i < kinds; ++i) sim->Undo();
    Wait(0.5f);
    EXPECT_EQ(sim->savePosition, 1);
    ASSERT_EQ(world->Parts().size(), 60u);
    // With 12 steps kept, the oldest is the one made at step 18, whose layer is 18 % 5 - 2 = 1.
    EXPECT_EQ(world->Parts()[0]->partData->Z_layer, (30 - kinds) % 5 - 2);
    // The key is taken out again so that later tests do not run with this small budget.
    Settings::DeleteKey(SimulationControlUI::kUndoBudgetKey);
}

TEST_F(SimulationControlTest, KeyboardShortcutsActAsTheVisibleControls) {
    Part* p = Add(1, 0, 5);
    sim->AddSave();
    Body(p)->SetPosition({2, 5});
    sim->AddSave();

    // Space plays when paused and pauses when playing. The third press plays again without an edit
    // between, so "r" still returns to the height of 5 where the first play began.
    Keys({}, "space");
    EXPECT_EQ(world->playState, PlayState::Play);
    Keys({}, "space");
    EXPECT_EQ(world->playState, PlayState::Pause);
    Keys({}, "space");
    Wait(0.5f);
    ASSERT_LT(Body(p)->position().y, 4.5f);
    Keys({}, "r");
    EXPECT_EQ(world->playState, PlayState::Pause);
    EXPECT_NEAR(Body(p)->position().y, 5, 1e-4f);

    Keys({"left ctrl"}, "z");
    EXPECT_EQ(sim->savePosition, 1);
    EXPECT_NEAR(Body(p)->position().x, 0, 1e-4f);
    Keys({"right ctrl"}, "y");
    EXPECT_EQ(sim->savePosition, 2);
    Keys({"left ctrl"}, "z");
    // Control with shift and Z is a second way to redo: the undo just before went to 1, and this
    // brings it back to 2.
    Keys({"left ctrl", "left shift"}, "z");
    EXPECT_EQ(sim->savePosition, 2);
    // Redo is hidden at the last step: its shortcut does nothing either.
    Keys({"left ctrl"}, "y");
    EXPECT_EQ(sim->savePosition, 2);

    // A text field holding the keyboard keeps the keys.
    Input::SetKeyboardCapturedByUI(true);
    Keys({}, "space");
    EXPECT_EQ(world->playState, PlayState::Pause);
    Input::SetKeyboardCapturedByUI(false);
}

}  // namespace
}  // namespace bw
