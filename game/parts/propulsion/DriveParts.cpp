/*
 * Assembles drive parts from primitive shapes and registers a builder for each kind. A builder
 * starts with the rigid body and collider, adds looks, moving pieces and switches as child
 * objects, and then calls AddPart to create the part component. Only after that can the pieces be
 * handed to the component and the settings be added to its partData. The running behaviour lives
 * in the part classes, which reach the pieces through the pointers stored here. In the child
 * positions a negative z lies in front of the body and a positive z behind it.
 */
#include "game/parts/propulsion/DriveParts.h"

#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/math/Quaternion.h"
#include "engine/physics2d/AreaEffector2D.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Texture.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "game/core/PartKindRegistry.h"
#include "game/core/PartSettingNames.h"
#include "game/logic/Antenna.h"
#include "game/logic/Switch.h"
#include "game/parts/common/PartBuilding.h"
#include "game/parts/common/PartMeshes.h"
#include "game/parts/propulsion/BoatMotor.h"
#include "game/parts/propulsion/Engine.h"
#include "game/parts/propulsion/EngineBelt.h"
#include "game/parts/propulsion/Fan.h"
#include "game/parts/propulsion/Flame.h"
#include "game/parts/propulsion/ImpulseDrive.h"
#include "game/parts/propulsion/JetEngine.h"
#include "game/parts/propulsion/Parachute.h"
#include "game/parts/propulsion/PropulsionBuild.h"
#include "game/parts/propulsion/PropulsionSettings.h"
#include "game/parts/propulsion/PropulsionSounds.h"
#include "game/parts/propulsion/Rocket.h"
#include "game/records/PartSetting.h"

namespace bw {

namespace {

using namespace PropulsionBuild;
namespace PS = PropulsionSettings;

constexpr int kMetal = 0;

// A rubber belt: dark with lighter ribs, so its running shows.
std::shared_ptr<Material> BeltLook() {
    // Eight rows with a lighter one at y = 0 and y = 4, so the pattern repeats every four pixels.
    Image ribs(2, 8, Color{0.12f, 0.12f, 0.12f, 1});
    for (int y = 0; y < 8; y += 4)
        for (int x = 0; x < 2; ++x) ribs.SetPixel(x, y, Color{0.35f, 0.35f, 0.33f, 1});
    auto tex = std::make_shared<Texture>(std::move(ribs));
    // Without smoothing the one-pixel ribs keep hard edges instead of blurring into the dark
    // rubber.
    tex->filterLinear = false;
    auto m = Flat(Color::white(), "Belt");
    m->mainTexture = tex;
    return m;
}

constexpr float kEngineW = 1.4f, kEngineH = 0.9f, kPulley = 0.3f, kEnginePower = 60,
                kEngineMaxPower = 500;

// A block with cooling fins, three push buttons, and a pulley on its right side whose hub is the
// torque handle the belt is drawn from.
void BuildEngine(Object& o, const PartBuildInfo& info) {
    const MaterialPrefabs& mat = MaterialFor(info, kMetal);
    o.AddComponent<Rigidbody2D>();
    auto* box = o.AddComponent<BoxCollider2D>();
    box->SetSize({kEngineW, kEngineH});
    Rigidbody2D* rb = Body(o, mat, box, PartMeshes::Box(kEngineW, kEngineH),
                           Flat({0.32f, 0.36f, 0.42f, 1}, "Engine Block"));
    auto finLook = Flat({0.22f, 0.25f, 0.3f, 1}, "Fin");
    for (int i = 0; i < 4; ++i) {
        Object* fin = Child(o, "Fin", {-kEngineW * 0.35f + i * 0.16f, kEngineH * 0.5f + 0.06f, 0});
        Look(*fin, PartMeshes::Box(0.08f, 0.12f), finLook);
    }
    // The pulley sits just outside the block, so a press on it is not a press on the block.
    Vector3 hub{kEngineW / 2 + kPulley, 0, -0.02f};
    // The hub is at x = 0.7 + 0.3 = 1.0, so the pulley's left rim just touches the block's side at
    // 0.7.
    Object* pulley = Child(o, "Pulley", hub);
    Look(*pulley, PartMeshes::Fan(PartMeshes::RegularPolygon(24, kPulley)),
         Flat({0.55f, 0.55f, 0.58f, 1}, "Pulley"));
    Object* axle = Child(*pulley, "Axle", {0, 0, -0.01f});
    Look(*axle, PartMeshes::Fan(PartMeshes::RegularPolygon(12, kPulley * 0.3f)),
         Flat({0.15f, 0.15f, 0.17f, 1}, "Axle"));
    // A child of the engine and not of the pulley: the pulley becomes spinWheel, and the grip
    // should not depend on its rotation.
    Object* handle = Child(o, "Torque Handle", {hub.x, hub.y, 0});
    handle->tag = "TorqueHandle";
    auto* grip = handle->AddComponent<CircleCollider2D>();
    grip->SetRadius(kPulley);
    // As a trigger the grip can be found by a press without other bodies colliding with it.
    grip->SetTrigger(true);
    grip->SetDensity(0);  // a grip, not a weight
    // The belt, behind the block: a loop round the pulley, its two runs to the driven part, a
    // loop round the driven part's hub. Only rims and runs are drawn, so the wheel shows through.
    auto ring = [](float r) {
        // Builds the band edge-on: every vertex has x = 0, and the outline's x is stored as depth.
        // The mesh from EdgeOn serves only as a container, since its vertices, texture coordinates
        // and triangles are all replaced.
        std::vector<Vector2> outer = PartMeshes::RegularPolygon(24, r);
        auto m = EdgeOn(outer);
        // A band between r and 0.8 r instead of a disc: rebuild the fan as a strip of quads.
        m->vertices.clear();
        m->uv.clear();
        m->triangles.clear();
        for (size_t i = 0; i < outer.size(); ++i) {
            Vector2 a = outer[i];
            m->vertices.push_back({0, a.y, a.x});
            m->vertices.push_back({0, a.y * 0.8f, a.x * 0.8f});
            // Both vertices of a corner share the same coordinate along the belt, which grows by 1
            // every three corners, so the ribs run across the band.
            m->uv.push_back({0, static_cast<float>(i) / 3});
            m->uv.push_back({1, static_cast<float>(i) / 3});
        }
        int n = static_cast<int>(outer.size());
        for (int i = 0; i < n; ++i) {
            // Corner i owns vertices 2i (outer) and 2i + 1 (inner). The remainder closes the loop:
            // for the last of 24 corners, a and b are 46 and 47 while c and d wrap round to 0 and
            // 1.
            int a = 2 * i, b = 2 * i + 1, c = 2 * ((i + 1) % n), d = 2 * ((i + 1) % n) + 1;
            m->triangles.insert(m->triangles.end(), {a, b, c, b, d, c});
        }
        m->RecalculateNormals();
        m->RecalculateBounds();
        return m;
    };
    // The belt radius is 0.3 × 1.05 = 0.315, slightly more than the pulley's, so a thin rim of
    // belt shows around it.
    const float run = kPulley * 1.05f, strip = 0.07f;
    // The middle and far pieces are children of this one, so moving or turning it carries the
    // whole belt along. All three start at the hub.
    Object* near = Child(*pulley, "Belt Engine Side", {0, 0, 0.05f});
    Look(*near, ring(run), BeltLook());
    Object* middle = Child(*near, "Belt Middle", {0, 0, 0});
    // The runs are one unit long from 0 to 1, so a scale along that direction equals the length of
    // the belt and leaves the near end in place.
    auto runs = EdgeOn({{0, run - strip}, {1, run - strip}, {1, run}, {0, run}});
    auto lower = EdgeOn({{0, -run}, {1, -run}, {1, -run + strip}, {0, -run + strip}});
    // Both runs in one mesh: the second's vertices follow the first's.
    int base = static_cast<int>(runs->vertices.size());
    runs->vertices.insert(runs->vertices.end(), lower->vertices.begin(), lower->vertices.end());
    runs->uv.insert(runs->uv.end(), lower->uv.begin(), lower->uv.end());
    // Shifting by base is what keeps the lower run's triangles off the upper run's vertices; with
    // four vertices in the first mesh, index 2 would become 6.
    for (int t : lower->triangles) runs->triangles.push_back(base + t);
    runs->RecalculateNormals();
    runs->RecalculateBounds();
    Look(*middle, runs, BeltLook());
    Object* far = Child(*near, "Belt Effector Side", {0, 0, 0});
    Look(*far, ring(run), BeltLook());
    Switch* fwd = MountSwitch(o, {-kEngineW * 0.3f, -0.1f, -0.02f}, 0.26f, "Forward");
    Switch* rev = MountSwitch(o, {0, -0.1f, -0.02f}, 0.26f, "Reverse");
    Switch* brake = MountSwitch(o, {kEngineW * 0.3f, -0.1f, -0.02f}, 0.26f, "Brake");
    auto* p = AddPart<Engine>(o, info, mat, {rb});
    p->forwardSwitch = fwd;
    p->reverseSwitch = rev;
    p->brakeSwitch = brake;
    // The order matters: the switch settings below refer to these entries by index, 0 for forward
    // and 1 for reverse. Reordering one list without the other would cross the buttons.
    p->partSwitches = {fwd, rev, brake};
    p->spinWheel = pulley;
    p->beltTx_EngineSide = near;
    p->beltTx_Middle = middle;
    p->beltTx_EffectorSide = far;
    p->sound = SoundLoop(o, PropulsionSounds::Hum());
    // The belt component gets the same three pieces and the same reach as the engine, so both work
    // on one set of objects. It can be filled only once the engine component exists.
    auto* belt = o.AddComponent<EngineBelt>();
    belt->engine = p;
    belt->maxDistance = p->maxDistance;
    belt->engineSide = near;
    belt->middle = middle;
    belt->effectorSide = far;
    auto& s = p->partData->partSettings;
    s.push_back(SwitchSetting(PS::kForwardControlSwitch, 0));
    s.push_back(SwitchSetting(PS::kReverseControlSwitch, 1));
    s.push_back(Engine::TemplateBrakeSetting());
    s.push_back(
        Setting(PS::kEnginePower, PartSettingType::Float, kEnginePower, 0, kEngineMaxPower));
    auto wheel = Setting(PS::kControlWheel, PartSettingType::Reference, 0, 0, 0);
    // A new engine drives nothing. −1 cannot be a position in a list, while 0 could name a real
    // part.
    wheel->IndexValue = -1;
    s.push_back(wheel);
    s.push_back(Setting(PartSettingNames::kSetScale, PartSettingType::Scaler, 1, 0.25f, 5));
}

constexpr float kRocketW = 0.5f, kRocketH = 1.6f, kRocketBurn = 5;

// A white tube with a red nose and fins, a fuel gauge down its side, an antenna whose lamp lights
// when spent, a flame and smoke below.
void BuildRocket(Object& o, const PartBuildInfo& info) {
    const MaterialPrefabs& mat = MaterialFor(info, kMetal);
    o.AddComponent<Rigidbody2D>();
    auto* box = o.AddComponent<BoxCollider2D>();
    box->SetSize({kRocketW, kRocketH});
    Rigidbody2D* rb = Body(o, mat, box, PartMeshes::Box(kRocketW, kRocketH),
                           Flat({0.92f, 0.92f, 0.9f, 1}, "Rocket Tube"));
    auto red = Flat({0.8f, 0.15f, 0.12f, 1}, "Rocket Red");
    Object* nose = Child(o, "Nose", {0, kRocketH / 2, 0});
    // The nose sits on the top edge of the tube, as wide as the tube and 0.5 × 0.8 = 0.4 tall.
    Look(*nose, PartMeshes::Fan({{-kRocketW / 2, 0}, {kRocketW / 2, 0}, {0, kRocketW * 0.8f}}),
         red);
    // The side factor mirrors the fin: each one sticks out 0.225 from its edge of the tube and
    // rises 0.48 from the foot.
    for (float side : {-1.f, 1.f}) {
        Object* fin = Child(o, "Fin", {side * kRocketW / 2, -kRocketH / 2, 0.01f});
        Look(*fin,
             PartMeshes::Fan({{0, 0}, {side * kRocketW * 0.45f, -0.05f}, {0, kRocketH * 0.3f}}),
             red);
    }
    Object* slot = Child(o, "Fuel Slot", {0, 0, -0.01f});
    Look(*slot, PartMeshes::Box(kRocketW * 0.3f, kRocketH * 0.6f),
         Flat({0.2f, 0.2f, 0.22f, 1}, "Fuel Slot"));
    // The bar's pivot is its foot, so scaling it in y empties it from the top.
    Object* fuel = Child(o, "Fuel", {0, -kRocketH * 0.3f, -0.02f});
    // The bar is 0.928 tall in a slot 0.96 tall and both start at y = −0.48, so even a full bar
    // leaves a narrow gap at the top.
    Look(*fuel,
         PartMeshes::Fan({{-kRocketW * 0.1f, 0},
                          {kRocketW * 0.1f, 0},
                          {kRocketW * 0.1f, kRocketH * 0.58f},
                          {-kRocketW * 0.1f, kRocketH * 0.58f}}),
         Flat({1, 0.6f, 0.1f, 1}, "Fuel"));
    Object* mast = Child(o, "Antenna", {kRocketW / 2 - 0.06f, kRocketH * 0.3f, -0.02f});
    auto* line = mast->AddComponent<LineRenderer>();
    // The points are in the mast's own space, so the line follows the rocket as it flies and
    // turns.
    line->useWorldSpace = false;
    line->SetWidth(0.03f);
    line->sharedMaterial = Flat({0.3f, 0.3f, 0.33f, 1}, "Antenna");
    line->SetPositions({{0, 0, 0}, {0.18f, 0.3f, 0}});
    auto* antenna = mast->AddComponent<Antenna>();
    antenna->description = "Spent";
    Object* lamp = Child(*mast, "Signal", {0.18f, 0.3f, -0.01f});
    auto glow = Flat({0.3f, 1, 0.4f, 1}, "Signal");
    glow->emissionColor = {0.2f, 0.8f, 0.3f, 1};
    Look(*lamp, PartMeshes::Fan(PartMeshes::RegularPolygon(12, 0.07f)), glow);
    // Starts dark to match the "spent" setting, which begins at 0.
    lamp->SetActive(false);
    Object* flame = FlameTongue(o, {0, -kRocketH / 2, 0.01f}, kRocketW * 0.8f, kRocketH * 0.9f);
    // Its hot tongue lights what it touches (a bomb's fuse).
    auto* tongue = flame->AddComponent<BoxCollider2D>();
    // The box is 0.96 tall and its centre is 0.48 below the flame's origin, so it begins exactly
    // at the tube's foot. It covers the upper two thirds of the 1.44 long flame.
    tongue->SetSize({kRocketW * 0.5f, kRocketH * 0.6f});
    tongue->SetOffset({0, -kRocketH * 0.3f});
    tongue->SetTrigger(true);
    // Zero density keeps the flame from adding weight or shifting the rocket's balance.
    tongue->SetDensity(0);
    flame->AddComponent<bw::Flame>();
    ParticleSystem* smoke = Smoke(o, {0, -kRocketH / 2 - 0.2f, 0.02f}, 0.3f);
    Switch* sw = MountSwitch(o, {0, kRocketH * 0.32f, -0.03f}, kRocketW * 0.55f, "Ignite");
    auto* p = AddPart<Rocket>(o, info, mat, {rb});
    p->powerSwitch = sw;
    p->partSwitches = {sw};
    p->partAntennas = {antenna};
    p->fuelLevelTx = fuel;
    p->sendSignalMesh = lamp;
    p->flameObj = flame;
    p->smoke = smoke;
    p->sound = SoundLoop(o, PropulsionSounds::Roar());
    auto& s = p->partData->partSettings;
    s.push_back(SwitchSetting(PS::kControlSwitch, 0));
    // Ignition, remaining burn and the spent state are kept as settings rather than plain fields,
    // so they belong to the part's data. All three begin at 0; the length of a burn is the
    // separate value of 5.
    s.push_back(Setting(PS::kIgnited, PartSettingType::Boolean, 0, 0, 1));
    s.push_back(Setting(PS::kBurnLeft, PartSettingType::Float, 0, 0, 60));
    s.push_back(Setting(PS::kBurnTime, PartSettingType::Float, kRocketBurn, 0, 60));
    s.push_back(Setting(PS::kSpent, PartSettingType::Boolean, 0, 0, 1));
    s.push_back(Setting(PS::kKillJointsOnEmpty, PartSettingType::Boolean, 0, 0, 1));
    s.push_back(Setting(PS::kUseTargetAngle, PartSettingType::Boolean, 0, 0, 1));
    s.push_back(Setting(PS::kTargetAngle, PartSettingType::Float, 0, -180, 180));
    s.push_back(Setting(PartSettingNames::kSetScale, PartSettingType::Scaler, 1, 0.25f, 5));
}

constexpr float kJetW = 0.6f, kJetH = 1.4f, kJetForce = 80, kJetMaxForce = 300;

// An intake ring, a tapered body and a nozzle; the flame and the exhaust come out of the nozzle.
void BuildJetEngine(Object& o, const PartBuildInfo& info) {
    const MaterialPrefabs& mat = MaterialFor(info, kMetal);
    o.AddComponent<Rigidbody2D>();
    auto* box = o.AddComponent<BoxCollider2D>();
    box->SetSize({kJetW, kJetH});
    // The casing narrows from 0.6 at the top to 0.42 at the bottom, but the collider stays a full
    // 0.6 × 1.4 rectangle, so contacts near the foot happen slightly outside the drawn edge.
    Rigidbody2D* rb = Body(o, mat, box,
                           PartMeshes::Fan({{-kJetW / 2, kJetH / 2},
                                            {-kJetW * 0.35f, -kJetH / 2},
                                            {kJetW * 0.35f, -kJetH / 2},
                                            {kJetW / 2, kJetH / 2}}),
                           Flat({0.62f, 0.64f, 0.68f, 1}, "Jet Casing"));
    Object* intake = Child(o, "Intake", {0, kJetH / 2 - 0.08f, -0.01f});
    Look(*intake, PartMeshes::Box(kJetW * 0.9f, 0.16f), Flat({0.18f, 0.18f, 0.2f, 1}, "Intake"));
    Object* band = Child(o, "Band", {0, 0, -0.01f});
    Look(*band, PartMeshes::Box(kJetW * 0.8f, 0.1f), Flat({0.85f, 0.5f, 0.1f, 1}, "Band"));
    Object* nozzle = Child(o, "Nozzle", {0, -kJetH / 2, -0.01f});
    Look(*nozzle,
         PartMeshes::Fan({{-kJetW * 0.35f, 0},
                          {-kJetW * 0.25f, -0.15f},
                          {kJetW * 0.25f, -0.15f},
                          {kJetW * 0.35f, 0}}),
         Flat({0.25f, 0.25f, 0.28f, 1}, "Nozzle"));
    // The flame begins at y = −0.82, just inside the nozzle, whose mouth is at −0.85. Unlike the
    // rocket's, it gets no trigger box or Flame component here.
    Object* flame = FlameTongue(o, {0, -kJetH / 2 - 0.12f, 0.01f}, kJetW * 0.5f, kJetH);
    ParticleSystem* smoke = Smoke(o, {0, -kJetH / 2 - 0.3f, 0.02f}, 0.25f);
    Switch* sw = MountSwitch(o, {0, kJetH * 0.18f, -0.02f}, kJetW * 0.5f);
    auto* p = AddPart<JetEngine>(o, info, mat, {rb});
    p->powerSwitch = sw;
    p->partSwitches = {sw};
    p->flameObj = flame;
    p->smoke = smoke;
    p->sound = SoundLoop(o, PropulsionSounds::Roar());
    auto& s = p->partData->partSettings;
    s.push_back(SwitchSetting(PS::kControlSwitch, 0));
    s.push_back(Setting(PS::kRocketForce, PartSettingType::Float, kJetForce, 0, kJetMaxForce));
    // Tilt is a signed share from −1 to 1, and its middle value 0 means no steering.
    s.push_back(Setting(PS::kTiltControl, PartSettingType::Float, 0, -1, 1));
}

constexpr float kFanW = 0.5f, kFanH = 1.2f, kWindReach = 4, kWindForce = 30;

// Stripes of air drifting away from the fan.
std::shared_ptr<Material> WindLook() {
    Image streaks(16, 4, Color::clear());
    // Each group of eight columns has five filled and three clear. The first streak is on row 1
    // and the second on row 2, so the stripes look staggered.
    for (int x = 0; x < 16; ++x)
        if (x % 8 < 5) streaks.SetPixel(x, (x / 8) % 2 == 0 ? 1 : 2, Color{1, 1, 1, 0.55f});
    auto m = Flat({0.85f, 0.93f, 1, 0.5f}, "Wind");
    m->mainTexture = std::make_shared<Texture>(std::move(streaks));
    m->transparent = true;
    return m;
}

// One side's wind: a see-through picture over a one-way force area reaching `kWindReach` out.
MeshRenderer* Wind(Object& o, float side, AreaEffector2D** effector) {
    // The centre is 0.25 + 0.1 + 2 = 2.35 from the fan, so the area spans 0.35 to 4.35 and leaves
    // a gap of 0.1 beside the housing.
    Object* w = Child(o, side > 0 ? "Wind Right" : "Wind Left",
                      {side * (kFanW / 2 + 0.1f + kWindReach / 2), 0, 0.02f});
    auto* area = w->AddComponent<BoxCollider2D>();
    area->SetSize({kWindReach, kFanH * 0.9f});
    area->SetTrigger(true);
    area->SetDensity(0);
    auto* e = w->AddComponent<AreaEffector2D>();
    // Angle 0 points right and 180 points left, so each side's wind blows away from the fan.
    e->forceAngle = side > 0 ? 0 : 180;
    e->forceMagnitude = kWindForce;
    *effector = e;
    MeshRenderer* look = Look(*w, PartMeshes::Box(kWindReach, kFanH * 0.9f), WindLook());
    // The picture, the trigger and the effector share this object, so switching it off removes the
    // push together with the look. Both sides start off.
    w->SetActive(false);
    return look;
}

ParticleSystem* Specks(Object& o, float side) {
    Object* at = Child(o, "Specks", {side * (kFanW / 2 + 0.1f), 0, 0.01f});
    // A turn of −90 degrees swings the local up axis to the right, and 90 degrees swings it to the
    // left.
    at->transform.SetLocalRotation(Quaternion::Euler({0, 0, side > 0 ? -90.f : 90.f}));
    auto* ps = at->AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    ps->startLifetime = 0.8f;
    // At 4 / 0.8 = 5 units per second, a speck covers the full wind reach of 4 in its lifetime and
    // fades out where the force area ends.
    ps->startSpeed = kWindReach / 0.8f;
    ps->startSize = 0.06f;
    ps->startColor = {1, 1, 1, 0.8f};
    ps->endColor = {1, 1, 1, 0};
    ps->rateOverTime = 25;
    ps->coneAngle = 15;
    // About 25 × 0.8 = 20 specks are alive at once, so the limit of 60 does not thin out the
    // stream.
    ps->maxParticles = 60;
    ps->Stop();
    return ps;
}

// A housing seen from the side with its blades turning edge-on, a switch for each way, and a
// wind area on each side.
void BuildFan(Object& o, const PartBuildInfo& info) {
    const MaterialPrefabs& mat = MaterialFor(info, kMetal);
    o.AddComponent<Rigidbody2D>();
    auto* box = o.AddComponent<BoxCollider2D>();
    box->SetSize({kFanW, kFanH});
    Rigidbody2D* rb = Body(o, mat, box, PartMeshes::Box(kFanW, kFanH),
                           Flat({0.3f, 0.45f, 0.6f, 1}, "Fan Housing"));
    Object* hub = Child(o, "Hub", {0, 0, -0.01f});
    Look(*hub, PartMeshes::Box(kFanW * 0.35f, kFanH * 0.2f), Flat({0.15f, 0.15f, 0.17f, 1}, "Hub"));
    std::vector<Ref<Object>> blades;
    auto bladeLook = Flat({0.85f, 0.85f, 0.88f, 1}, "Fan Blade");
    // The two blades are a quarter turn apart about the x axis. A flat blade vanishes when seen
    // edge-on, so one is in view while the other is hidden.
    for (float turn : {0.f, 90.f}) {
        Object* blade = Child(o, "Blade", {0, 0, -0.02f});
        Look(*blade, PartMeshes::Box(0.08f, kFanH * 0.85f), bladeLook);
        blade->transform.SetLocalRotation(Quaternion::Euler({turn, 0, 0}));
        blades.push_back(blade);
    }
    AreaEffector2D *right = nullptr, *left = nullptr;
    MeshRenderer* windRight = Wind(o, 1, &right);
    MeshRenderer* windLeft = Wind(o, -1, &left);
    Switch* r = MountSwitch(o, {0, kFanH * 0.32f, -0.03f}, 0.22f, "Right");
    Switch* l = MountSwitch(o, {0, -kFanH * 0.32f, -0.03f}, 0.22f, "Left");
    auto* p = AddPart<Fan>(o, info, mat, {rb});
    p->switchRight = r;
    p->switchLeft = l;
    // Right must stay first, because the two switch settings below point at entries 0 and 1.
    p->partSwitches = {r, l};
    p->bladesTx = blades;
    p->windMeshRendererRight = windRight;
    p->windMeshRendererLeft = windLeft;
    p->windEffectorRight = right;
    p->windEffectorLeft = left;
    p->particlesRight = Specks(o, 1);
    p->particlesLeft = Specks(o, -1);
    auto& s = p->partData->partSettings;
    s.push_back(SwitchSetting(PS::kControlSwitchRight, 0));
    s.push_back(SwitchSetting(PS::kControlSwitchLeft, 1));
}

constexpr float kBoatMotorPower = 40, kBoatMotorMaxPower = 300;

// An outboard motor: a hood on a shaft with the screw at its foot, facing right.
void BuildBoatMotor(Object& o, const PartBuildInfo& info) {
    const MaterialPrefabs& mat = MaterialFor(info, kMetal);
    o.AddComponent<Rigidbody2D>();
    auto* box = o.AddComponent<BoxCollider2D>();
    // The collider covers the whole motor from −0.7 to 0.7, while the hood drawn by Body takes up
    // only the part from 0.25 upward; the shaft and screw add no colliders of their own.
    box->SetSize({0.6f, 1.4f});
    Rigidbody2D* rb = Body(
        o, mat, box, PartMeshes::Fan({{-0.3f, 0.25f}, {-0.3f, 0.7f}, {0.3f, 0.7f}, {0.3f, 0.25f}}),
        Flat({0.85f, 0.2f, 0.15f, 1}, "Motor Hood"));
    Object* shaft = Child(o, "Shaft", {0, -0.1f, 0.01f});
    Look(*shaft, PartMeshes::Box(0.14f, 1.2f), Flat({0.25f, 0.25f, 0.28f, 1}, "Shaft"));
    // The screw is to the left of the shaft because the motor faces right: forward thrust points
    // away from it.
    Object* screw = Child(o, "Screw", {-0.14f, -0.6f, -0.01f});
    auto blade = Flat({0.75f, 0.65f, 0.3f, 1}, "Screw Blade");
    Object* a = Child(*screw, "Blade", {0, 0, 0});
    Look(*a, PartMeshes::Box(0.08f, 0.5f), blade);
    Object* b = Child(*screw, "Blade", {0, 0, 0});
    Look(*b, PartMeshes::Box(0.08f, 0.5f), blade);
    // Turned about the axis the screw spins on, so the blades stay crossed and one shows while the
    // other is edge-on.
    b->transform.SetLocalRotation(Quaternion::Euler({90, 0, 0}));
    Switch* fwd = MountSwitch(o, {-0.14f, 0.48f, -0.02f}, 0.2f, "Forward");
    Switch* rev = MountSwitch(o, {0.14f, 0.48f, -0.02f}, 0.2f, "Reverse");
    auto* p = AddPart<BoatMotor>(o, info, mat, {rb});
    p->forwardSwitch = fwd;
    p->reverseSwitch = rev;
    p->partSwitches = {fwd, rev};
    p->propTx = screw;
    auto& s = p->partData->partSettings;
    s.push_back(SwitchSetting(PS::kForwardControlSwitch, 0));
    s.push_back(SwitchSetting(PS::kReverseControlSwitch, 1));
    s.push_back(
        Setting(PS::kEnginePower, PartSettingType::Float, kBoatMotorPower, 0, kBoatMotorMaxPower));
}

constexpr float kPackW = 0.8f, kPackH = 0.5f, kCanopy = 1.6f;

// A pack with its switch; the canopy and its cords above it show while it is open.
void BuildParachute(Object& o, const PartBuildInfo& info) {
    const MaterialPrefabs& mat = MaterialFor(info, 1);  // wood: light
    o.AddComponent<Rigidbody2D>();
    auto* box = o.AddComponent<BoxCollider2D>();
    box->SetSize({kPackW, kPackH});
    Rigidbody2D* rb = Body(o, mat, box, PartMeshes::Box(kPackW, kPackH),
                           Flat({0.35f, 0.4f, 0.25f, 1}, "Parachute Harness"));
    Object* pack = Child(o, "Pack", {0, kPackH / 2, -0.01f});
    Look(*pack, PartMeshes::Fan(PartMeshes::RegularPolygon(16, kPackH * 0.45f)),
         Flat({0.9f, 0.35f, 0.15f, 1}, "Packed Canopy"));
    // The canopy's pivot is the harness, so opening grows it upward.
    Object* canopy = Child(o, "Canopy", {0, 0, 0.01f});
    std::vector<Vector2> dome;
    for (int i = 0; i <= 16; ++i) {
        // Seventeen points trace the upper half of an ellipse from right to left: (1.6, 1.92) at i
        // = 0, the crown (0, 2.8) at i = 8 and (−1.6, 1.92) at i = 16. The fan closes the flat
        // lower edge.
        float a = 3.14159265f * static_cast<float>(i) / 16;
        dome.push_back({kCanopy * std::cos(a), kCanopy * 1.2f + kCanopy * 0.55f * std::sin(a)});
    }
    Object* cloth = Child(*canopy, "Cloth", {0, 0, 0});
    Look(*cloth, PartMeshes::Fan(dome), Flat({0.95f, 0.3f, 0.2f, 1}, "Canopy"));
    for (float side : {-1.f, 1.f}) {
        Object* stripe = Child(*canopy, "Stripe", {0, 0, -0.005f});
        std::vector<Vector2> band;
        for (int i = 0; i <= 4; ++i) {
            // The right stripe runs from 36 to 54 degrees and the left one from 126 to 144, which
            // are mirror images. Both use the dome's own formula, so their upper edges lie on its
            // rim.
            float a = 3.14159265f * (side > 0 ? 0.2f + 0.1f * i / 4 : 0.7f + 0.1f * i / 4);
            band.push_back({kCanopy * std::cos(a), kCanopy * 1.2f + kCanopy * 0.55f * std::sin(a)});
        }
        // The lower corners go in from the end of the arc back to its start, which keeps the
        // outline from crossing itself. The factor 0.6 draws the stripe inward toward the bottom.
        band.push_back({band.back().x * 0.6f, kCanopy * 1.2f});
        band.push_back({band.front().x * 0.6f, kCanopy * 1.2f});
        Look(*stripe, PartMeshes::Fan(band), Flat({1, 1, 1, 1}, "Canopy Stripe"));
        // The cords are children of the canopy, so they shrink, grow and disappear with it.
        auto* cord = Child(*canopy, "Cord", {0, 0, 0.005f})->AddComponent<LineRenderer>();
        cord->useWorldSpace = false;
        cord->SetWidth(0.02f);
        cord->sharedMaterial = Flat({0.9f, 0.9f, 0.85f, 1}, "Cord");
        // Each cord runs from a point near the pack's top corner, such as (0.32, 0.25), to the
        // canopy's edge at (1.6, 1.92).
        cord->SetPositions(
            {{side * kPackW * 0.4f, kPackH / 2, 0}, {side * kCanopy, kCanopy * 1.2f, 0}});
    }
    // Starts folded, with no height and a twentieth of its width, as well as inactive. Activating
    // it alone would therefore show nothing until the scale grows too.
    canopy->transform.SetLocalScale({0.05f, 0, 1});
    canopy->SetActive(false);
    Switch* sw = MountSwitch(o, {0, -kPackH * 0.1f, -0.02f}, 0.24f, "Open");
    auto* p = AddPart<Parachute>(o, info, mat, {rb});
    p->deploySwitch = sw;
    p->partSwitches = {sw};
    p->canopy = canopy;
    p->pack = pack;
    p->partData->partSettings.push_back(SwitchSetting(PS::kControlSwitch, 0));
}

// A drum with glowing rings.
void BuildImpulseDrive(Object& o, const PartBuildInfo& info) {
    const MaterialPrefabs& mat = MaterialFor(info, kMetal);
    o.AddComponent<Rigidbody2D>();
    auto* box = o.AddComponent<BoxCollider2D>();
    box->SetSize({1.2f, 0.8f});
    Rigidbody2D* rb = Body(o, mat, box, PartMeshes::Box(1.2f, 0.8f),
                           Flat({0.2f, 0.22f, 0.3f, 1}, "Drive Casing"));
    auto glow = Flat({0.4f, 0.8f, 1, 1}, "Drive Glow");
    glow->emissionColor = {0.2f, 0.5f, 0.8f, 1};
    // The three rings share one material, so a change to its colour or glow shows on all of them.
    for (float x : {-0.35f, 0.f, 0.35f}) {
        Object* ring = Child(o, "Ring", {x, 0, -0.01f});
        Look(*ring, PartMeshes::Box(0.08f, 0.7f), glow);
    }
    // The returned component is not needed: this builder mounts no switches, hands over no moving
    // pieces and adds no settings of its own.
    AddPart<ImpulseDrive>(o, info, mat, {rb});
}

}  // namespace

// The builders are private to this source file, so the registry is the only route by which they
// are reached. The kind numbers have gaps, so a number is not a position in this list.
void RegisterDriveParts(PartKindRegistry& registry) {
    registry.Add(
        SinglePartKind<Engine>("Engine", 27, BuildEngine,
                               "Turns the part its belt is drawn to: forward, reverse and brake."));
    registry.Add(
        SinglePartKind<Rocket>("Rocket", 30, BuildRocket,
                               "Burns once when lit, then is spent; may let go of the machine."));
    registry.Add(SinglePartKind<JetEngine>(
        "JetEngine", 31, BuildJetEngine,
        "Pushes along its nose while its switch is on; tilt it to turn."));
    registry.Add(SinglePartKind<Fan>("Fan", 32, BuildFan,
                                     "Blows whatever is beside it to the right or to the left."));
    registry.Add(SinglePartKind<BoatMotor>("BoatMotor", 33, BuildBoatMotor,
                                           "Pushes a boat forward or back, but only under water."));
    registry.Add(SinglePartKind<Parachute>(
        "Parachute", 36, BuildParachute,
        "Opens to slow a fall; folds itself once the machine is at rest."));
    registry.Add(SinglePartKind<ImpulseDrive>("ImpulseDrive", 38, BuildImpulseDrive,
                                              "A heavy drive core; it adds no push of its own."));
}

}  // namespace bw
