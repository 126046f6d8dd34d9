#include "game/parts/riders/PersonBuild.h"

#include <memory>
#include <vector>

#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "game/history/CollisionWaker.h"
#include "game/logic/Switch.h"
#include "game/parts/common/PartBuilding.h"
#include "game/parts/common/PartMeshes.h"
#include "game/parts/propulsion/PropulsionBuild.h"
#include "game/parts/riders/Person.h"
#include "game/parts/riders/RiderBuild.h"
#include "game/records/PartSetting.h"

namespace bw {

namespace {

using namespace RiderBuild;

constexpr int kPlastic = 5;
// The figure weighs about as much as its parachute pulls at speed and a little less than its
// back-pack rocket pushes, so the rocket lifts it slowly and the canopy holds it.
constexpr float kPersonDensity = 7;

const Color kSkin{0.96f, 0.78f, 0.62f, 1}, kHair{0.35f, 0.22f, 0.12f, 1},
    kSuit{0.9f, 0.38f, 0.12f, 1}, kSuitDark{0.75f, 0.3f, 0.1f, 1}, kTrousers{0.2f, 0.27f, 0.45f, 1},
    kTrousersFar{0.16f, 0.21f, 0.36f, 1}, kShoe{0.15f, 0.12f, 0.1f, 1},
    kPack{0.35f, 0.42f, 0.3f, 1}, kMetal{0.55f, 0.56f, 0.6f, 1};

// The body: a rounded column the height of the figure, its feet bevelled so it steps over seams.
std::vector<Vector2> Outline() {
    return {{-0.3f, -0.8f}, {-0.18f, -1.0f}, {0.18f, -1.0f}, {0.3f, -0.8f},
            {0.3f, 0.8f},   {0.18f, 1.0f},   {-0.18f, 1.0f}, {-0.3f, 0.8f}};
}

// A leg from the hip down: thigh, and a shin with its shoe that bends at the knee.
Object* Leg(Object& figure, const char* name, float z, Color cloth, Object** shin) {
    Object* hip = Child(figure, name, {0, -0.15f, z});
    Shape(*hip, "Thigh", {0, 0, 0}, Rect(-0.1f, -0.45f, 0.1f, 0.04f), cloth);
    Object* knee = Child(*hip, "Shin", {0, -0.42f, 0.001f});
    Shape(*knee, "Shin Cloth", {0, 0, 0}, Rect(-0.09f, -0.42f, 0.09f, 0.03f), cloth);
    Shape(*knee, "Shoe", {0, 0, -0.002f},
          {{-0.1f, -0.45f}, {0.2f, -0.45f}, {0.22f, -0.38f}, {0.1f, -0.34f}, {-0.1f, -0.36f}},
          kShoe);
    *shin = knee;
    return hip;
}

// An arm from the shoulder down with its hand.
Object* Arm(Object& figure, const char* name, float z, Color cloth) {
    Object* shoulder = Child(figure, name, {0, 0.4f, z});
    Shape(*shoulder, "Sleeve", {0, 0, 0},
          {{-0.07f, 0.04f}, {0.07f, 0.04f}, {0.06f, -0.58f}, {-0.06f, -0.58f}}, cloth);
    Disc(*shoulder, "Hand", {0, -0.63f, -0.001f}, 0.075f, kSkin);
    return shoulder;
}

}  // namespace

void BuildPerson(Object& o, const PartBuildInfo& info) {
    const MaterialPrefabs& mat = MaterialFor(info, kPlastic);
    o.AddComponent<Rigidbody2D>();
    auto* poly = o.AddComponent<PolygonCollider2D>();
    poly->SetPoints(Outline());
    // The body's own surface is not drawn: the figure is.
    auto clear = Flat({1, 1, 1, 0}, "Person Body");
    Rigidbody2D* rb = PropulsionBuild::Body(
        o, mat, poly, PartMeshes::Fan(PartMeshes::Rectangle(0.01f, 0.01f)), clear);
    o.tag = "Player";
    // The figure is its own outline: the body's capsule is outlined only when selected.
    if (auto* waker = o.GetComponent<CollisionWaker>()) waker->_defaultShowLines = false;
    Object* ground = Child(o, "Ground Cast", {0, -0.5f, 0});

    // The figure faces +x; turning it about the vertical axis makes it face the other way.
    Object* figure = Child(o, "Figure", {0, 0, -0.1f});
    Object* shinBack = nullptr;
    Object* shinFront = nullptr;
    Object* armBack = Arm(*figure, "Arm Back", 0.03f, kSuitDark);
    Object* legBack = Leg(*figure, "Leg Back", 0.02f, kTrousersFar, &shinBack);
    Shape(*figure, "Torso", {0, 0.15f, 0},
          {{-0.2f, -0.32f},
           {0.2f, -0.32f},
           {0.23f, 0.18f},
           {0.14f, 0.3f},
           {-0.14f, 0.3f},
           {-0.23f, 0.18f}},
          kSuit);
    Shape(*figure, "Belt", {0, -0.13f, -0.001f}, Rect(-0.205f, -0.04f, 0.205f, 0.04f),
          Color{0.2f, 0.15f, 0.1f, 1});
    Object* legFront = Leg(*figure, "Leg Front", -0.02f, kTrousers, &shinFront);
    Object* armFront = Arm(*figure, "Arm Front", -0.03f, kSuit);
    Object* head = Child(*figure, "Head", {0, 0.45f, -0.01f});
    Shape(*head, "Neck", {0, 0, 0.001f}, Rect(-0.06f, -0.02f, 0.06f, 0.1f), kSkin);
    Disc(*head, "Face", {0, 0.27f, 0}, 0.22f, kSkin);
    Shape(*head, "Hair", {0, 0.27f, -0.001f},
          {{-0.23f, 0.02f},
           {-0.2f, 0.14f},
           {-0.08f, 0.23f},
           {0.08f, 0.23f},
           {0.2f, 0.13f},
           {0.1f, 0.12f},
           {-0.1f, -0.05f}},
          kHair);
    Disc(*head, "Eye", {0.12f, 0.3f, -0.002f}, 0.03f, Color{0.1f, 0.1f, 0.12f, 1});
    Shape(*head, "Nose", {0.2f, 0.25f, -0.001f}, {{0, 0.04f}, {0.06f, -0.03f}, {0, -0.04f}}, kSkin);
    Shape(*head, "Mouth", {0.14f, 0.16f, -0.002f}, Rect(-0.04f, -0.01f, 0.03f, 0.01f),
          Color{0.6f, 0.25f, 0.2f, 1});

    // The back-pack rocket behind the shoulders, its nozzle and flame below it.
    Object* pack = Child(*figure, "Backpack", {-0.259f, 0.368f, 0.251f});
    Shape(*pack, "Pack", {0, 0, 0}, Rect(-0.14f, -0.28f, 0.14f, 0.24f), kPack);
    Shape(*pack, "Pack Lid", {0, 0.2f, -0.001f}, Rect(-0.15f, -0.04f, 0.15f, 0.05f),
          Color{0.28f, 0.34f, 0.24f, 1});
    Shape(*pack, "Pack Nozzle", {0, -0.3f, -0.001f},
          {{-0.06f, 0.03f}, {0.06f, 0.03f}, {0.09f, -0.08f}, {-0.09f, -0.08f}}, kMetal);
    Object* flame = PropulsionBuild::FlameTongue(*pack, {0, -0.39f, 0.01f}, 0.16f, 0.6f);
    flame->transform.SetLocalScale({1, 1, 1});

    // The canopy over the person, its cords down to the shoulders; folded until it opens.
    Object* chute = Child(o, "Parachute", {0, 2.3f, 0.05f});
    std::vector<Vector2> dome;
    for (const Vector2& p : Ellipse(24, 1.5f, 0.8f))
        if (p.y >= 0) dome.push_back(p);
    dome.push_back({-1.5f, 0});
    dome.push_back({1.5f, 0});
    Shape(*chute, "Canopy", {0, 0, 0}, dome, Color{0.95f, 0.3f, 0.25f, 1});
    Shape(*chute, "Canopy Band", {0, 0, -0.001f},
          {{-0.5f, 0}, {0.5f, 0}, {0.4f, 0.76f}, {-0.4f, 0.76f}}, Color{0.97f, 0.95f, 0.9f, 1});
    for (float x : {-1.45f, -0.5f, 0.5f, 1.45f}) {
        Object* cord = Child(*chute, "Cord", {0, 0, 0.001f});
        auto* line = cord->AddComponent<LineRenderer>();
        line->useWorldSpace = false;
        line->SetWidth(0.025f);
        line->sharedMaterial = Flat({0.85f, 0.85f, 0.85f, 1}, "Cord");
        line->SetPositions({{x, 0, 0}, {x * 0.08f, -1.9f, 0}});
    }
    chute->SetActive(false);

    // Its three switches on the chest strap: jump, rocket, parachute.
    using PropulsionBuild::MountSwitch;
    Switch* jump = MountSwitch(o, {-0.14f, 0.2f, -0.3f}, 0.12f, "Jump");
    Switch* rocket = MountSwitch(o, {0, 0.2f, -0.3f}, 0.12f, "Rocket");
    Switch* parachute = MountSwitch(o, {0.14f, 0.2f, -0.3f}, 0.12f, "Parachute");

    auto* p = AddPart<Person>(o, info, mat, {rb});
    p->partData->density = kPersonDensity;
    p->bodyTx = figure;
    p->flameObj = flame;
    p->groundCast = ground;
    p->backpackTx = pack;
    p->parachuteObj = chute;
    p->armFront = armFront;
    p->armBack = armBack;
    p->legFront = legFront;
    p->legBack = legBack;
    p->shinFront = shinFront;
    p->shinBack = shinBack;
    p->headTx = head;
    p->jumpSwitch = jump;
    p->rocketSwitch = rocket;
    p->parachuteSwitch = parachute;
    p->partSwitches = {jump, rocket, parachute};
    auto& s = p->partData->partSettings;
    namespace R = RiderSettings;
    int index = 0;
    for (const char* name : {R::kJump, R::kRocket, R::kParachute}) {
        s.push_back(TemplateSwitch(name, index++));
        s.back()->StringValue = name;
    }
    // Jump held down is an on-screen push button; the rocket and the parachute stay on.
    s[0]->CustomControlVisible = true;
    // Out of the way at the screen's lower corners: the jump button right, the joystick left.
    s[0]->customControlAnchor = std::make_shared<SerializableVector2>(0.9f, 0.2f);
    s[1]->IntValue = s[2]->IntValue = 1;
    auto move = TemplateSetting(R::kMoveControl, PartSettingType::Axis2D, 0, -1, 1);
    move->StringValue = "Move";
    move->CustomControlVisible = true;
    move->customControlAnchor = std::make_shared<SerializableVector2>(0.1f, 0.2f);
    s.push_back(move);
}

}  // namespace bw
