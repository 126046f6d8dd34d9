#include <gtest/gtest.h>

#include <set>

#include "EditorFixture.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/Joint2D.h"
#include "engine/physics3d/BoxCollider3D.h"
#include "engine/platform/Random.h"
#include "game/core/EventManager.h"
#include "game/core/Rope.h"
#include "game/core/RopeLink.h"
#include "game/editor/RopeKnots.h"
#include "game/editor/tools/DrawJointTool.h"
#include "game/library/PartButton.h"
#include "game/parts/common/PaintColorSelector.h"
#include "game/parts/common/SwitchTarget.h"
#include "game/parts/common/TorqueConnector.h"
#include "game/shell/ToggleButton.h"

namespace bw::test {
namespace {

class CountingSwitch : public SwitchTarget {
public:
    void HitSwitch() override { ++hits; }
    int hits = 0;
};

/// An engine that records what the belt tool tells it.
class RecordingEngine : public TorqueConnector {
public:
    void SetHandlingConnection(bool on) override { handling.push_back(on); }
    void PartSelected(Part* p) override { selected.push_back(p); }
    std::vector<bool> handling;
    std::vector<Part*> selected;
};

class ClickControllerTest : public EditorFixture {};

TEST_F(ClickControllerTest, QuickTapOpensSettingsWithoutUndoAndLongPressDoesNeither) {
    Part* p = Add(14, 0, 0);
    // 0.0625 s frames add up exactly: a press counts from its own frame to the release frame.
    struct Case {
        int heldFrames;
        float releaseFrame;
        bool opens;
    } cases[] = {
        {3, 0.0625f, true}, {3, 0.0725f, false}, {1, 1.f / 60, true}, {10, 0.0625f, false}};
    for (const Case& c : cases) {
        settingsOpened.clear();
        saves = 0;
        Press(0, 0);
        Frames(c.heldFrames, 0.0625f);
        Lift(0, 0);
        Frame(c.releaseFrame);
        float total = c.heldFrames * 0.0625f + c.releaseFrame;
        if (c.opens) {
            ASSERT_EQ(settingsOpened.size(), 1u) << total;
            EXPECT_EQ(settingsOpened[0], p);
            EXPECT_EQ(saves, 0) << total;
        } else {
            EXPECT_TRUE(settingsOpened.empty()) << total;
            EXPECT_EQ(saves, 1) << total;
        }
        EXPECT_EQ(cc->clickTime, -1);
        EXPECT_FALSE(mj->holding);
    }
}

TEST_F(ClickControllerTest, SwitchRayTogglesAndSkipsThePartBehind) {
    Part* p = Add(14, 0, 0);
    Object* s = scene.CreateObject("Switch");
    s->tag = "Switch";
    s->transform.SetPosition({0, 0, -1});
    s->AddComponent<BoxCollider3D>();
    auto* sw = s->AddComponent<CountingSwitch>();
    Frame();
    Tap(0, 0);
    EXPECT_EQ(sw->hits, 1);
    EXPECT_TRUE(settingsOpened.empty());
    // A collider in front that nothing presses (the landscape's height field before a part on
    // the ground) does not swallow the tap.
    Object* ground = scene.CreateObject("Ground");
    ground->transform.SetPosition({0, 0, -3});
    ground->AddComponent<BoxCollider3D>()->size = {4, 4, 1};
    Frame();
    Tap(0, 0);
    EXPECT_EQ(sw->hits, 2);
    EXPECT_TRUE(settingsOpened.empty());
    // An untagged collider is no switch: the part beneath is pressed.
    s->tag = "Untagged";
    Tap(0, 0);
    EXPECT_EQ(sw->hits, 2);
    ASSERT_EQ(settingsOpened.size(), 1u);
    EXPECT_EQ(settingsOpened[0], p);
}

TEST_F(ClickControllerTest, TorqueHandleHandsTheMoveToolsPressToTheBeltUntilRelease) {
    Part* wheel = Add(14, 3, 0);
    Object* e = scene.CreateObject("Engine");
    e->transform.SetPosition({-2, 0, 0});
    auto* engine = e->AddComponent<RecordingEngine>();
    engine->maxDistance = 6;
    Object* handle = scene.CreateObject("Handle", e);
    handle->tag = "TorqueHandle";
    handle->transform.SetLocalPosition({2, 0, 0});
    handle->AddComponent<BoxCollider2D>()->SetTrigger(true);
    engine->engineSide = scene.CreateObject("Near", handle);
    engine->middle = scene.CreateObject("Middle", engine->engineSide.get());
    engine->effectorSide = scene.CreateObject("Far", engine->engineSide.get());
    Frame();
    Vector3 camera = cc->transform().position();

    // Another tool passes over the handle.
    ui->SetUsing(5);
    Tap(0, 0);
    EXPECT_EQ(ui->toolMode, ToolMode::Paint);
    EXPECT_TRUE(engine->handling.empty());

    ui->SetUsing(0);
    Press(0, 0);
    Frame();
    EXPECT_EQ(ui->toolMode, ToolMode::ConnectTorque);
    EXPECT_EQ(engine->handling, std::vector<bool>{true});
    Move(3, 0);
    Frame();
    ASSERT_FALSE(engine->selected.empty());
    EXPECT_EQ(engine->selected.back(), wheel);
    Move(0, 4);
    Frame();
    EXPECT_EQ(engine->selected.back(), nullptr);
    // The belt's end follows the pointer; the view stays.
    Vector3 end = engine->effectorSide->transform.position();
    EXPECT_NEAR(end.x, 0, 1e-3f);
    EXPECT_NEAR(end.y, 4, 1e-3f);
    EXPECT_EQ(cc->transform().position().x, camera.x);
    EXPECT_EQ(cc->transform().position().y, camera.y);
    Lift(0, 4);
    Frame();
    EXPECT_EQ(ui->toolMode, ToolMode::MoveCamera);
    EXPECT_EQ(engine->handling, (std::vector<bool>{true, false}));
    EXPECT_FALSE(cc->pressing);
    EXPECT_FALSE(wheel->object()->destroyPending());
}

TEST_F(ClickControllerTest, OverlappingPartsArePickedAtRandom) {
    Part* a = Add(14, 0, 0);
    Part* b = Add(14, 0.2f, 0);
    Random::InitState(7);
    std::set<Part*> picked;
    for (int i = 0; i < 30; ++i) {
        settingsOpened.clear();
        Tap(0.1f, 0);
        ASSERT_EQ(settingsOpened.size(), 1u);
        picked.insert(settingsOpened[0]);
    }
    EXPECT_EQ(picked, (std::set<Part*>{a, b}));
}

TEST_F(ClickControllerTest, JointToolCountsPartCollidersAndNeedsTwoSolid) {
    std::vector<size_t> colliderCounts;
    std::vector<Vector3> points;
    std::vector<NewJointType> types;
    cc->makeJoint = [&](NewJointType t, const std::vector<Rigidbody2D*>& bodies,
                        const std::vector<Collider2D*>& cols, Vector3 P) {
        EXPECT_EQ(bodies.size(), cols.size());
        colliderCounts.push_back(cols.size());
        points.push_back(P);
        types.push_back(t);
        return std::shared_ptr<JointData>();
    };
    Add(14, 0, 0);
    // A solid collider that belongs to no part counts toward the two, not toward the objects.
    Object* wall = scene.CreateObject("Wall");
    wall->transform.SetPosition({0.3f, 0, 0});
    wall->AddComponent<BoxCollider2D>();
    Frame();
    ui->SetUsing(6);
    Tap(0.2f, 0);
    ASSERT_EQ(colliderCounts.size(), 1u);
    EXPECT_EQ(colliderCounts[0], 1u);
    EXPECT_EQ(cc->lastFeedback, "Screwed 1 Objects!");
    EXPECT_EQ(types[0], NewJointType::Screw);
    EXPECT_EQ(saves, 1);
    // One solid collider only: nothing.
    Tap(-0.4f, 0);
    EXPECT_EQ(colliderCounts.size(), 1u);
    EXPECT_EQ(saves, 1);
}

// The centred wheel goes to the centre of the wheel under the tap and joins it to what lies under
// that centre, whichever part the overlap query returns first. The ground is a solid collider of
// no part: it counts as something to join to, never as the wheel.
TEST_F(ClickControllerTest, CenteredWheelCentresOnTheWheelUnderTheTap) {
    struct Placed {
        int index;  // library number; -1: the ground (10 wide, its top at y = `y`)
        float x, y;
    };
    struct Case {
        const char* name;
        std::vector<Placed> layout;  // in placing order: later parts lie over earlier ones
        Vector2 tap;
        bool joins;
        Vector2 at;      // where the joint is made
        size_t objects;  // part colliders joined
    } cases[] = {
        // A 4-long beam at the origin, a wheel of radius 1 over its right end.
        {"WheelOverBeam", {{1, 0, 0}, {19, 1.5f, 0}}, {1.2f, 0.1f}, true, {1.5f, 0}, 2},
        {"BeamOverWheel", {{19, 1.5f, 0}, {1, 0, 0}}, {1.2f, 0.1f}, true, {1.5f, 0}, 2},
        // A small wheel (radius 0.5) on a large one (radius 1.5): the tap is at the small one's
        // centre, and the large one lies under it.
        {"SmallWheelOverLarge", {{20, 0, 0}, {18, 1.2f, 0}}, {1.f, 0.1f}, true, {1.2f, 0}, 2},
        {"LargeWheelOverSmall", {{18, 1.2f, 0}, {20, 0, 0}}, {1.f, 0.1f}, true, {1.2f, 0}, 2},
        // Tapped near the large wheel's centre instead, where the small one also lies.
        {"NearTheLargeCentre", {{20, 0, 0}, {18, 0.4f, 0}}, {0.1f, 0.1f}, true, {0, 0}, 2},
        // A wheel sunk into the ground with its centre above it: nothing to join at its centre,
        // and the ground is never taken for the wheel.
        {"WheelOverGround", {{-1, 0, 0}, {19, 0, 0.6f}}, {0.3f, -0.2f}, false, {}, 0},
        // Beam and wheel lying on the ground: the wheel still goes to the beam.
        {"WheelOverBeamOnGround",
         {{-1, 0, 0.1f}, {1, 0, 0}, {19, 1.5f, 0}},
         {1.2f, 0.05f},
         true,
         {1.5f, 0},
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Vector3> points;
        std::vector<size_t> counts;
        std::vector<NewJointType> types;
        cc->makeJoint = [&](NewJointType t, const std::vector<Rigidbody2D*>& bodies,
                            const std::vector<Collider2D*>&, Vector3 P) {
            points.push_back(P);
            counts.push_back(bodies.size());
            types.push_back(t);
            return std::shared_ptr<JointData>();
        };
        std::vector<Object*> placed;
        for (const Placed& p : c.layout) {
            if (p.index >= 0) {
                placed.push_back(Add(p.index, p.x, p.y)->object());
                continue;
            }
            Object* ground = scene.CreateObject("Ground");
            ground->transform.SetPosition({p.x, p.y - 0.5f, 0});
            ground->AddComponent<BoxCollider2D>()->SetSize({10, 1});
            placed.push_back(ground);
            Frame();
        }
        ui->choiceButtons.clear();
        ui->SetUsing(6);
        ui->jointType = NewJointType::CenteredWheel;
        Tap(c.tap.x, c.tap.y);
        if (c.joins) {
            ASSERT_EQ(points.size(), 1u);
            EXPECT_NEAR(points[0].x, c.at.x, 1e-4f);
            EXPECT_NEAR(points[0].y, c.at.y, 1e-4f);
            EXPECT_EQ(counts[0], c.objects);
            EXPECT_EQ(types[0], NewJointType::Wheel);
            EXPECT_EQ(cc->lastFeedback, "Wheeled " + std::to_string(c.objects) + " Objects!");
        } else {
            EXPECT_TRUE(points.empty());
            EXPECT_EQ(cc->lastFeedback, DrawJointTool::kNeedsTwoParts);
        }
        for (Object* o : placed) scene.Destroy(o);
        Frame();
    }
}

TEST_F(ClickControllerTest, EraseDragDestroysEachPartPassedAndRopesOnlyInErase) {
    Part* a = Add(14, -3, 0);
    Part* b = Add(14, 0, 0);
    Part* c = Add(14, 3, 0);
    Object* rope = scene.CreateObject("Rope Piece");
    rope->tag = "Rope";
    rope->transform.SetPosition({0, 3, 0});
    rope->AddComponent<BoxCollider2D>();
    rope->AddComponent<RopeLink>();
    Frame();
    Ref<Part> ra = a, rb = b, rc = c;
    Ref<Object> rr = rope;

    // The move tool passes over a rope without harm.
    Tap(0, 3);
    EXPECT_TRUE(rr);

    ui->SetUsing(1);
    Press(-3, 0);
    Frame();
    for (float x = -2.5f; x <= 1.01f; x += 0.5f) {
        Move(x, 0);
        Frame();
    }
    Lift(1, 0);
    Frame();
    EXPECT_FALSE(ra);
    EXPECT_FALSE(rb);
    EXPECT_TRUE(rc);
    Tap(0, 3);
    EXPECT_FALSE(rr);
}

TEST_F(ClickControllerTest, PaintDragPaintsParts) {
    Part* a = Add(14, 0, 0);
    ui->SetUsing(5);
    auto* paint = scene.CreateObject("Paint")->AddComponent<PaintColorSelector>();
    paint->setColor = {0, 1, 0, 1};
    Press(-2, 0);
    Frame();
    Move(0, 0);
    Frame();
    Lift(0, 0);
    Frame();
    ASSERT_TRUE(a->partData->partColorOverride);
    EXPECT_EQ(a->partData->partColorOverride->ToColor(), (Color{0, 1, 0, 1}));
}

TEST_F(ClickControllerTest, AddManyPlacesACopyPerPressOnEmptySpace) {
    Object* t = scene.CreateObject("Add Many");
    auto* toggle = t->AddComponent<ToggleButton>();
    toggle->Enabled = true;
    cc->AddManyToggle = toggle;
    cc->AddPart(library->availableParts[14]);
    Tap(-4, 0);
    Tap(4, 0);
    ASSERT_EQ(world->Parts().size(), 2u);
    // A press on a part selects it and keeps the copy armed.
    settingsOpened.clear();
    Tap(4, 0);
    EXPECT_EQ(world->Parts().size(), 2u);
    EXPECT_TRUE(cc->addingArmed());
    EXPECT_TRUE(settingsOpened.empty());  // nothing opens while a part is being added
    Tap(0, 4);
    ASSERT_EQ(world->Parts().size(), 3u);
    EXPECT_EQ(saves, 3);
    std::set<int> pids;
    for (Part* p : world->Parts()) pids.insert(p->partData->pid);
    EXPECT_EQ(pids.size(), 3u);

    // Without add-many the first placement disarms.
    toggle->Enabled = false;
    Tap(0, -4);
    EXPECT_FALSE(cc->addingArmed());
    Tap(-4, -4);
    EXPECT_EQ(world->Parts().size(), 4u);
}

TEST_F(ClickControllerTest, TapToAddPlacesTheLibrarysPartWhereThePlayerTaps) {
    // The hand-over as the game wires it: the library's button arms the editor.
    library->giveToEditor = [this](std::shared_ptr<PartTemplate> t) { cc->AddPart(std::move(t)); };
    std::vector<std::string> events;
    int watcher = EventManager::AddListener([&](const std::string& e) { events.push_back(e); });
    library->SetDisplay(library->PartsCatagories);
    library->buttonList.at(0)->Click();  // Simple Objects
    ASSERT_GE(library->buttonList.size(), 2u);
    library->buttonList[1]->Click();  // Wooden Beam
    ASSERT_TRUE(cc->addingArmed());
    Tap(3, 1);
    EventManager::RemoveListener(watcher);
    ASSERT_EQ(world->Parts().size(), 1u);
    Part* placed = world->Parts()[0];
    EXPECT_EQ(placed->partData->PartPrefab, 1);
    EXPECT_NE(placed->partData->pid, -1);
    EXPECT_NEAR(Body(placed)->position().x, 3, 0.3f);
    EXPECT_NEAR(Body(placed)->position().y, 1, 0.3f);
    EXPECT_EQ(saves, 1);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back(), "PartAdded");
    // One copy per choice: the next tap on empty space places nothing.
    EXPECT_FALSE(cc->addingArmed());
    EXPECT_EQ(library->partToAdd, nullptr);
    Tap(-3, 1);
    EXPECT_EQ(world->Parts().size(), 1u);
}

TEST_F(ClickControllerTest, PlacedPartFollowsThePointerUntilRelease) {
    cc->AddPart(library->availableParts[14]);
    Press(0, 0);
    Frame();
    ASSERT_EQ(world->Parts().size(), 1u);
    Part* p = world->Parts()[0];
    EXPECT_EQ(mj->holding.get(), p);
    for (int i = 1; i <= 20; ++i) {
        Move(i * 0.1f, 0);
        Frame();
    }
    Frames(30);
    EXPECT_NEAR(p->transform().position().x, 2, 0.2f);
    Lift(2, 0);
    Frame();
    EXPECT_FALSE(mj->holding);
}

TEST_F(ClickControllerTest, DuplicatePlacesACopyOfTheRecord) {
    Part* a = Add(14, 0, 0);
    a->partData->PartName = std::string("Crate A");
    cc->AddPart(a);
    Tap(4, 0);
    ASSERT_EQ(world->Parts().size(), 2u);
    Part* copy = world->Parts()[1];
    EXPECT_EQ(copy->partData->PartName, std::optional<std::string>("Crate A"));
    EXPECT_NE(copy->partData, a->partData);
    EXPECT_NE(copy->partData->pid, a->partData->pid);
    EXPECT_NEAR(copy->transform().position().x, 4, 0.3f);
}

TEST_F(ClickControllerTest, RopeKnotsTieOnPressAndOnPassingAnotherPart) {
    Part* a = Add(14, -2, 0);
    Part* b = Add(14, 2, 0);
    a->partData->PartName = std::string("Left");
    b->partData->PartName = std::string("Right");
    ui->SetUsing(3);
    Press(-2, 0);
    Frame();
    EXPECT_EQ(cc->lastFeedback, "Knot Tied To Left");
    ASSERT_TRUE(cc->newRope);
    Move(-1.8f, 0.1f);  // still on the first part
    Frame();
    EXPECT_TRUE(cc->newRope);
    Move(0, 0);  // empty space: the loose end follows
    Frame();
    ASSERT_TRUE(cc->newRope);
    EXPECT_NEAR(cc->newRope->data->p_b->x, 0, 0.05f);
    Move(2, 0);
    Frame();
    EXPECT_FALSE(cc->newRope);
    EXPECT_EQ(cc->lastFeedback, "Rope Created Right");
    ASSERT_EQ(world->ropesDataList.size(), 1u);
    auto r = world->ropesDataList[0];
    EXPECT_EQ(r->part_a_id, a->partData->pid);
    EXPECT_EQ(r->part_b_id, b->partData->pid);
    EXPECT_NEAR(r->maxDistance, 4, 0.1f);
    EXPECT_EQ(saves, 1);
    // The drawn rope holds: its joint ties the two knots where they were drawn.
    auto ropes = scene.FindAll<Rope>();
    ASSERT_EQ(ropes.size(), 1u);
    ASSERT_NE(ropes[0]->ropeJoint.get(), nullptr);
    EXPECT_EQ(ropes[0]->ropeJoint->connectedBody(), b->partBodies[0].get());
    Rigidbody2D* ba = a->partBodies[0].get();
    Vector2 k1 = RopeData::KnotPoint(r->anchorOffset1.get(), ba->position(), ba->rotation());
    EXPECT_NEAR(k1.x, -2, 0.05f);
    EXPECT_NEAR(k1.y, 0, 0.05f);
    Lift(2, 0);
    Frame();
}

TEST_F(ClickControllerTest, SuppressedInputIsIgnored) {
    Add(14, 0, 0);
    int token = 0;
    cc->SetSuppressInputs(&token, true);
    cc->SetSuppressInputs(&token, true);
    EXPECT_EQ(cc->suppressingObjects.size(), 1u);
    Tap(0, 0);
    Input::InjectWheel(5);
    Frame();
    EXPECT_TRUE(settingsOpened.empty());
    EXPECT_EQ(cc->zoom, 8);
    cc->SetSuppressInputs(&token, false);
    cc->SetSuppressInputs(true);
    Tap(0, 0);
    EXPECT_TRUE(settingsOpened.empty());
    cc->SetSuppressInputs(false);
    Tap(0, 0);
    EXPECT_EQ(settingsOpened.size(), 1u);
}

TEST_F(ClickControllerTest, OnPartSelectedTakesTheNextPickOnce) {
    Part* p = Add(14, 0, 0);
    Part* got = nullptr;
    cc->onPartSelected = [&](Part* q) { got = q; };
    Tap(0, 0);
    EXPECT_EQ(got, p);
    EXPECT_TRUE(settingsOpened.empty());
    EXPECT_FALSE(cc->onPartSelected);
    // The pick also ends the drag: nothing keeps pulling the part after the release.
    EXPECT_FALSE(mj->holding);
    EXPECT_FALSE(mj->targetJoint);
    Tap(0, 0);
    EXPECT_EQ(settingsOpened.size(), 1u);
}

TEST_F(ClickControllerTest, EmptySpaceClosesSettings) {
    Tap(5, 5);
    ASSERT_EQ(settingsOpened.size(), 1u);
    EXPECT_EQ(settingsOpened[0], nullptr);
}

}  // namespace
}  // namespace bw::test
