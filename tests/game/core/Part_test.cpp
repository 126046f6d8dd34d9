/*
 * Exercises Part inside a small world: its start, the spread of play state through joints, forces
 * from air and water, layers, paint, kept collider lists and the hooks for derived kinds.
 * WorldFixture supplies the world, the scene and helpers such as Add, Body and Step. Tests that
 * set world->playState directly change only that value, whereas world->SetPlayState also switches
 * the parts, so the choice decides what a part is seen to do by itself. Parts begin paused, with
 * kinematic bodies.
 */
#include "game/core/Part.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "tests/game/core/WorldFixture.h"

namespace bw {
namespace {

using test::WorldFixture;

class PartTest : public WorldFixture {
protected:
    // Joins a and b with a one-pair joint record, as a loaded project would.
    void Join(Part* a, Part* b) {
        // The pair names its parts by pid, so both must already have one. The record enters
        // jointsDataList before BuildJoint, and the switch of play state later depends on it being
        // there, as the chain test shows by taking it out.
        auto pair = std::make_shared<JointPartPair>();
        pair->part_id_a = a->partData->pid;
        pair->part_id_b = b->partData->pid;
        auto joint = std::make_shared<JointData>();
        joint->joint_id = world->GenerateUniqueID("joint");
        joint->part_pair_list.push_back(pair);
        world->jointsDataList.push_back(joint);
        world->jointLinks->BuildJoint(scene, joint);
    }
};

TEST_F(PartTest, InitGivesIdentityUniversalSettingsAndFrozenBodies) {
    Part* p = Add(1, 2, 3);
    ASSERT_TRUE(p->_init);
    int pid = p->partData->pid;
    EXPECT_EQ(std::to_string(pid)[0], '1');
    EXPECT_EQ(p->object()->name, std::to_string(pid) + "_Wooden Beam");
    for (const char* name : {"Fixed Rotation", "Fixed Position", "Fixed X Axis", "Fixed Y Axis"})
        EXPECT_NE(p->partData->GetSetting(name), nullptr) << name;
    EXPECT_EQ(p->playState, PlayState::Pause);
    EXPECT_EQ(Body(p)->bodyType(), RigidbodyType2D::Kinematic);
    EXPECT_EQ(Body(p)->constraints(), RigidbodyConstraints2D::FreezeAll);
    ASSERT_EQ(p->partData->lastPositions.size(), 1u);
    EXPECT_FLOAT_EQ(p->partData->lastPositions[0]->x, 2);
    EXPECT_FLOAT_EQ(p->partData->lastPositions[0]->y, 3);
    EXPECT_EQ(p->partColliders.at(0)->object()->layer(), 16);
}

TEST_F(PartTest, JoinedPartsSwitchTogetherAlongAChain) {
    Part* a = Add(1, 0, 0);
    Part* b = Add(1, 3, 0);
    Part* c = Add(1, 6, 0);
    Part* loner = Add(1, 9, 0);
    Join(a, b);
    Join(b, c);
    // Only the world's value changes here, no part is switched by it. Whatever plays afterwards
    // was reached from a through the joints: b directly, c through b.
    world->playState = PlayState::Play;
    a->SetPlayState(PlayState::Play, true, false);
    for (Part* p : {a, b, c}) {
        EXPECT_EQ(p->playState, PlayState::Play);
        EXPECT_EQ(Body(p)->bodyType(), RigidbodyType2D::Dynamic);
    }
    EXPECT_EQ(loner->playState, PlayState::Pause);

    // A pair whose joint record left the world no longer carries the switch.
    world->jointsDataList.pop_back();
    // The record of b and c was the last one added and is now gone, so the pause travels from a to
    // b and stops there, leaving c in play.
    a->SetPlayState(PlayState::Pause, true, false);
    EXPECT_EQ(b->playState, PlayState::Pause);
    EXPECT_EQ(c->playState, PlayState::Play);
}

TEST_F(PartTest, PauseAndPlayWithSavingResumesTheKeptVelocity) {
    Part* p = Add(0, 0, 20);
    world->SetPlayState(PlayState::Play, true);
    Step(10);
    Vector2 before = Body(p)->velocity();
    ASSERT_LT(before.y, -1.f);  // falling
    // The second argument asks for velocities to be kept. The body is held still while paused, so
    // the speed must come back from savedVelocities, not from the body itself.
    world->SetPlayState(PlayState::Pause, true);
    EXPECT_FLOAT_EQ(p->partData->savedVelocities[0]->y, before.y);
    Step(3);
    EXPECT_FLOAT_EQ(Body(p)->velocity().y, 0);
    world->SetPlayState(PlayState::Play, true);
    EXPECT_FLOAT_EQ(Body(p)->velocity().y, before.y);
    EXPECT_FLOAT_EQ(p->partData->lastPositions[0]->y, Body(p)->position().y);
}

TEST_F(PartTest, PlayInAPausedWorldFloatsWithHeavyDrag) {
    Part* p = Add(0);
    // The world itself is still paused, so a part played alone gets no gravity and a drag of 10
    // instead of falling.
    p->SetPlayState(PlayState::Play, true, false);
    EXPECT_FLOAT_EQ(Body(p)->gravityScale(), 0);
    EXPECT_FLOAT_EQ(Body(p)->drag(), 10);
}

TEST_F(PartTest, FixedFlagsApplyToTheMainBodyUnlessHeldInAPausedWorld) {
    Part* p = Add(0);
    p->partData->GetSetting("Fixed Rotation")->Value = 1;
    // The last argument marks the part as held: with the world paused, its Fixed Rotation flag is
    // then ignored. The second call, not held, freezes the rotation.
    p->SetPlayState(PlayState::Play, false, true);
    EXPECT_EQ(Body(p)->constraints(), RigidbodyConstraints2D::None);
    p->SetPlayState(PlayState::Play, false, false);
    EXPECT_EQ(Body(p)->constraints(), RigidbodyConstraints2D::FreezeRotation);
}

TEST_F(PartTest, AtmosphereFadesOutBetweenItsHeights) {
    struct Case {
        float height, drag, gravity;
    };
    world->SetPlayState(PlayState::Play, false);
    // Full air holds up to 200 and none is left from 250. At 225, halfway between, half remains:
    // drag 0.05 * 0.5 = 0.025 and gravity 0.5.
    for (Case c : {Case{100, 0.05f, 1}, Case{200, 0.05f, 1}, Case{225, 0.025f, 0.5f},
                   Case{250, 0, 0}, Case{400, 0, 0}}) {
        Part* p = world->CreatePart(0, {0, c.height, 0});
        Step();
        p->RegularPressure();
        EXPECT_NEAR(Body(p)->drag(), c.drag, 1e-4f) << c.height;
        EXPECT_NEAR(Body(p)->angularDrag(), c.drag, 1e-4f) << c.height;
        EXPECT_NEAR(Body(p)->gravityScale(), c.gravity, 1e-4f) << c.height;
        p->DoDestroy();
        Step();
    }
}

TEST_F(PartTest, AtmosphereLeavesOverriddenAndPausedPartsAlone) {
    Part* p = Add(0, 0, 240);
    world->SetPlayState(PlayState::Play, false);
    p->gravityOverride = true;
    // At height 240 the rule would lower gravity well below 1, so a scale of 3 can survive only if
    // the rule was skipped, first for the override and then for the paused world.
    Body(p)->SetGravityScale(3);
    p->RegularPressure();
    EXPECT_FLOAT_EQ(Body(p)->gravityScale(), 3);
    p->gravityOverride = false;
    world->playState = PlayState::Pause;
    p->RegularPressure();
    EXPECT_FLOAT_EQ(Body(p)->gravityScale(), 3);
}

TEST_F(PartTest, WaterLiftsSubmergedParts) {
    Part* dry = Add(1, 0, 5);
    Part* wet = Add(1, 4, -12);
    EXPECT_FALSE(dry->IsSubmerged());
    EXPECT_TRUE(wet->IsSubmerged());
    world->SetPlayState(PlayState::Play, false);
    // Called once before any step, so the drag of 6 is seen as the work of this call and not of
    // the simulation.
    wet->BuoyancyOverride();
    EXPECT_FLOAT_EQ(Body(wet)->drag(), 6);
    for (int i = 0; i < 5; ++i) {
        wet->BuoyancyOverride();  // what floating part kinds do every step
        Step();
    }
    EXPECT_GT(Body(wet)->velocity().y, 0);  // the lift outweighs gravity two units down
}

TEST_F(PartTest, MoveZClampsAndMovesCollidersToTheirLayer) {
    Part* p = Add(1);
    p->SetZPosition(2);
    // Z_layer is kept within -2 to 2: 2 + 1 stays 2 and 0 - 5 ends at -2. The physics layer is 16
    // plus Z_layer, so these give 18 and 14.
    p->MoveZ(1);
    EXPECT_EQ(p->partData->Z_layer, 2);
    EXPECT_EQ(p->GetPhysicsLayer(), 18);
    p->SetZPosition(0);
    p->MoveZ(-5);
    EXPECT_EQ(p->partData->Z_layer, -2);
    EXPECT_EQ(p->partColliders.at(0)->object()->layer(), 14);
    EXPECT_FLOAT_EQ(p->transform().position().z, -1);
}

TEST_F(PartTest, PaintWithTransparentBlackRestoresTheLook) {
    Part* p = Add(1);
    MeshRenderer* r = p->GetMeshRenderer();
    ASSERT_NE(r, nullptr);
    auto texture = r->material()->mainTexture;
    ASSERT_NE(texture, nullptr);
    p->Paint({1, 0, 0, 1});
    EXPECT_EQ(r->material()->color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(r->material()->mainTexture, nullptr);
    // Color::clear() is a request to undo the paint, not a colour to show. The texture and
    // storedColor return, while the record keeps an override of magnitude 0, which a later
    // SetPartData must read as no paint.
    p->Paint(Color::clear());
    EXPECT_EQ(r->material()->mainTexture, texture);
    EXPECT_EQ(r->material()->color, p->storedColor);
    ASSERT_NE(p->partData->partColorOverride, nullptr);
    EXPECT_FLOAT_EQ(p->partData->partColorOverride->Magnitude(), 0);

    // A record painted red paints the part; one painted "nothing" leaves the look alone.
    auto red = p->partData->Copy();
    red->partColorOverride = std::make_shared<SerializableColor>(1.f, 0.f, 0.f, 1.f);
    p->SetPartData(red);
    EXPECT_EQ(r->material()->color, (Color{1, 0, 0, 1}));
    p->Paint(Color::clear());
    p->SetPartData(p->partData->Copy());
    EXPECT_EQ(r->material()->mainTexture, texture);
}

TEST_F(PartTest, CapturedCopyFloatsAgain) {
    Part* p = Add(1);
    p->partData->buoyancy = 0;
    // Copy does not carry buoyancy over: the source holds 0 and the copy starts at 1.
    EXPECT_FLOAT_EQ(p->partData->Copy()->buoyancy, 1);
}

TEST_F(PartTest, BodyLookupsFallBackToTheFirstBody) {
    Part* p = Add(1);
    Part* other = Add(1, 5, 0);
    // A body of another part also yields 0, so a result of 0 does not prove that the body belongs
    // to p.
    EXPECT_EQ(p->GetBodyId(Body(other)), 0);
    EXPECT_EQ(p->GetBodyId(Body(p)), 0);
    EXPECT_EQ(p->GetBodyById(7), Body(p));
    EXPECT_EQ(p->GetBodyById(-1), Body(p));
}

TEST_F(PartTest, JointFamilyAndKillJoints) {
    Part* a = Add(1);
    Part* b = Add(1, 3, 0);
    Join(a, b);
    auto family = a->GetJointFamily();
    ASSERT_EQ(family.size(), 2u);
    EXPECT_EQ(family[1], Body(b));
    int jointId = world->jointsDataList[0]->joint_id;
    ASSERT_TRUE(world->usedIds.count(jointId));
    a->KillJoints();
    EXPECT_TRUE(a->connectedJoints.empty());
    EXPECT_TRUE(b->connectedJoints.empty());
    EXPECT_FALSE(world->usedIds.count(jointId));
}

// A part keeps the colliders it found and the ones its density reaches until its objects
// change: a shape added to it later, one taken away, or a piece moved to another part must be
// seen by the next material or density it is given.
TEST_F(PartTest, KeptColliderListsFollowChangesToThePartsObjects) {
    Part* p = Add(1, 0, 0);
    Part* q = Add(1, 5, 0);
    Step();
    const size_t own = p->Colliders().size();
    ASSERT_GT(own, 0u);
    // Makes the part reach its colliders once before the child exists, so the later checks would
    // catch lists that were kept and not renewed.
    p->SetDensity(2);

    // Added on a child tagged as a piece of the part: found, and given the density.
    Object* piece = scene.CreateObject("piece", p->object());
    piece->tag = "Part";
    auto* extra = piece->AddComponent<BoxCollider2D>();
    auto has = [](const std::vector<Collider2D*>& list, const Collider2D* c) {
        return std::find(list.begin(), list.end(), c) != list.end();
    };
    EXPECT_TRUE(has(p->Colliders(), extra));
    EXPECT_EQ(p->Colliders().size(), own + 1);
    p->SetDensity(3);
    EXPECT_FLOAT_EQ(extra->density(), 3);

    // Moved to the other part: found there, no longer here, and given only that part's density.
    piece->SetParent(q->object());
    EXPECT_FALSE(has(p->Colliders(), extra));
    EXPECT_TRUE(has(q->Colliders(), extra));
    p->SetDensity(4);
    EXPECT_FLOAT_EQ(extra->density(), 3);
    q->SetDensity(5);
    EXPECT_FLOAT_EQ(extra->density(), 5);

    // Destroyed: gone from the list at once, before the removal point.
    scene.Destroy(piece);
    EXPECT_EQ(q->Colliders().size(), own);
    EXPECT_FALSE(has(q->Colliders(), extra));
    Step();
    EXPECT_EQ(q->Colliders().size(), own);
}

TEST_F(PartTest, SetScaleResizesShapesAndSnapPointsKeepTheirSize) {
    Part* ball = Add(13);
    Object* snap = scene.CreateObject("Snap", ball->object());
    ball->ourSnaps.push_back(snap);
    auto d = ball->partData->Copy();
    d->GetSetting("Set Scale")->Value = 2;
    ball->RestoreFromData(d);
    EXPECT_FLOAT_EQ(ball->transform().localScale().x, 2);
    // The snap's scale is relative to the ball, so 0.1 under a scale of 2 comes to 0.2 in the
    // world.
    EXPECT_FLOAT_EQ(snap->transform.localScale().x, 0.1f);
}

// A kind that only overrides the hooks and writes down what it sees when each runs.
class RecordingPart : public Part {
public:
    std::vector<std::string> calls;
    void OnPartStart() override {
        // A pid of -1 means none was given yet, and an underscore in the name shows that
        // initialisation has named the object.
        calls.push_back("start init=" + std::to_string(_init) +
                        " pid=" + std::to_string(partData->pid != -1) +
                        " named=" + std::to_string(object()->name.find('_') != std::string::npos));
    }
    void OnPartFixedStep() override {
        calls.push_back("step gravity=" + std::to_string(partBodies.at(0)->gravityScale()));
    }
    void PlaystateHasBeenSet(PlayState s) override {
        calls.push_back(s == PlayState::Play ? "play" : "pause");
    }
};

class PartHooksTest : public PartTest {
protected:
    RecordingPart* AddRecording(float x, float y) {
        Object* o = scene.CreateObject("Recording");
        o->transform.SetPosition({x, y, 0});
        auto* rb = o->AddComponent<Rigidbody2D>();
        o->AddComponent<BoxCollider2D>();
        auto* p = o->AddComponent<RecordingPart>();
        // Built without a prefab, so the body list is filled by hand. It has to be set before the
        // first step, because OnPartFixedStep reads at(0), which throws on an empty list.
        p->partBodies = {rb};
        p->partData->PartName = "Recorder";
        return p;
    }
};

TEST_F(PartHooksTest, StartAndStepHooksRunAfterTheBaseHasDoneItsPart) {
    // Above the atmosphere: the base's rule takes gravity away before the kind's step runs.
    RecordingPart* p = AddRecording(0, 300);
    Step();
    ASSERT_EQ(p->calls.size(), 3u);
    EXPECT_EQ(p->calls[0], "pause");  // initialisation switches it to the world's state
    EXPECT_EQ(p->calls[1], "start init=1 pid=1 named=1");
    EXPECT_EQ(p->calls[2], "step gravity=1.000000");  // a paused world: the rule stays out
    world->SetPlayState(PlayState::Play, false);
    p->calls.clear();
    Step();
    ASSERT_FALSE(p->calls.empty());
    EXPECT_EQ(p->calls.back(), "step gravity=0.000000");
}

TEST_F(PartHooksTest, APairWithoutALiveJointNeitherStopsTheOthersNorTheHook) {
    RecordingPart* p = AddRecording(0, 0);
    Part* joined = Add(1, 3, 0);
    Step();
    // Added before Join so that it is first in the list. A switch that gave up at the dead pair
    // would then never reach the living one behind it.
    auto dead = std::make_shared<JointPartPair>();  // its joint broke: no live joint holds it
    dead->part_id_a = p->partData->pid;
    dead->part_id_b = 12345678;
    p->AddJointPartPair(dead);
    Join(p, joined);
    ASSERT_EQ(p->connectedJoints.size(), 2u);
    ASSERT_EQ(p->connectedJoints.front(), dead);
    p->calls.clear();
    world->playState = PlayState::Play;
    p->SetPlayState(PlayState::Play, true, false);
    // Exactly one entry: the hook runs once even though the switch also travels through the joint.
    EXPECT_EQ(p->calls, std::vector<std::string>{"play"});
    EXPECT_EQ(joined->playState, PlayState::Play);
}

}  // namespace
}  // namespace bw
