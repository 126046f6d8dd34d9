#include "game/parts/propulsion/DriveParts.h"

#include <memory>
#include <vector>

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
#include "game/parts/propulsion/Engine.h"
#include "game/parts/propulsion/EngineBelt.h"
#include "game/parts/propulsion/PropulsionBuild.h"
#include "game/parts/propulsion/PropulsionSettings.h"
#include "game/parts/propulsion/Rocket.h"
#include "game/records/PartSetting.h"

namespace bw {

namespace {

using namespace PropulsionBuild;
namespace PS = PropulsionSettings;

constexpr int kMetal = 0;

template <class P>
PartKind Kind(const char* kind, int number, void (*build)(Object&, const PartBuildInfo&),
              const char* description) {
    return {kind,
            {number},
            {P::kSettingsRead.begin(), P::kSettingsRead.end()},
            [build](Object& o, const PartBuildInfo& info) { build(o, info); },
            description};
}

// A rubber belt: dark with lighter ribs, so its running shows.
std::shared_ptr<Material> BeltLook() {
    Image ribs(2, 8, Color{0.12f, 0.12f, 0.12f, 1});
    for (int y = 0; y < 8; y += 4)
        for (int x = 0; x < 2; ++x) ribs.SetPixel(x, y, Color{0.35f, 0.35f, 0.33f, 1});
    auto tex = std::make_shared<Texture>(std::move(ribs));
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
    Object* pulley = Child(o, "Pulley", hub);
    Look(*pulley, PartMeshes::Fan(PartMeshes::RegularPolygon(24, kPulley)),
         Flat({0.55f, 0.55f, 0.58f, 1}, "Pulley"));
    Object* axle = Child(*pulley, "Axle", {0, 0, -0.01f});
    Look(*axle, PartMeshes::Fan(PartMeshes::RegularPolygon(12, kPulley * 0.3f)),
         Flat({0.15f, 0.15f, 0.17f, 1}, "Axle"));
    Object* handle = Child(o, "Torque Handle", {hub.x, hub.y, 0});
    handle->tag = "TorqueHandle";
    auto* grip = handle->AddComponent<CircleCollider2D>();
    grip->SetRadius(kPulley);
    grip->SetTrigger(true);
    grip->SetDensity(0);  // a grip, not a weight
    // The belt: a loop round the pulley, the run to the driven part, a loop round its hub.
    Object* near = Child(*pulley, "Belt Engine Side", {0, 0, -0.02f});
    Look(*near, EdgeOn(PartMeshes::RegularPolygon(24, kPulley * 1.08f)), BeltLook());
    Object* middle = Child(*near, "Belt Middle", {0, 0, 0});
    Look(*middle,
         EdgeOn({{0, -kPulley * 1.08f},
                 {1, -kPulley * 1.08f},
                 {1, kPulley * 1.08f},
                 {0, kPulley * 1.08f}}),
         BeltLook());
    Object* far = Child(*near, "Belt Effector Side", {0, 0, 0});
    Look(*far, EdgeOn(PartMeshes::RegularPolygon(24, kPulley * 0.8f)), BeltLook());
    Switch* fwd = MountSwitch(o, {-kEngineW * 0.3f, -0.1f, -0.02f}, 0.26f, "Forward");
    Switch* rev = MountSwitch(o, {0, -0.1f, -0.02f}, 0.26f, "Reverse");
    Switch* brake = MountSwitch(o, {kEngineW * 0.3f, -0.1f, -0.02f}, 0.26f, "Brake");
    auto* p = AddPart<Engine>(o, info, mat, {rb});
    p->forwardSwitch = fwd;
    p->reverseSwitch = rev;
    p->brakeSwitch = brake;
    p->partSwitches = {fwd, rev, brake};
    p->spinWheel = pulley;
    p->beltTx_EngineSide = near;
    p->beltTx_Middle = middle;
    p->beltTx_EffectorSide = far;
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
    Look(*nose, PartMeshes::Fan({{-kRocketW / 2, 0}, {kRocketW / 2, 0}, {0, kRocketW * 0.8f}}),
         red);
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
    Look(*fuel,
         PartMeshes::Fan({{-kRocketW * 0.1f, 0},
                          {kRocketW * 0.1f, 0},
                          {kRocketW * 0.1f, kRocketH * 0.58f},
                          {-kRocketW * 0.1f, kRocketH * 0.58f}}),
         Flat({1, 0.6f, 0.1f, 1}, "Fuel"));
    Object* mast = Child(o, "Antenna", {kRocketW / 2 - 0.06f, kRocketH * 0.3f, -0.02f});
    auto* line = mast->AddComponent<LineRenderer>();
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
    lamp->SetActive(false);
    Object* flame = Flame(o, {0, -kRocketH / 2, 0.01f}, kRocketW * 0.8f, kRocketH * 0.9f);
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
    auto& s = p->partData->partSettings;
    s.push_back(SwitchSetting(PS::kControlSwitch, 0));
    s.push_back(Setting(PS::kIgnited, PartSettingType::Boolean, 0, 0, 1));
    s.push_back(Setting(PS::kBurnLeft, PartSettingType::Float, 0, 0, 60));
    s.push_back(Setting(PS::kBurnTime, PartSettingType::Float, kRocketBurn, 0, 60));
    s.push_back(Setting(PS::kSpent, PartSettingType::Boolean, 0, 0, 1));
    s.push_back(Setting(PS::kKillJointsOnEmpty, PartSettingType::Boolean, 0, 0, 1));
    s.push_back(Setting(PS::kUseTargetAngle, PartSettingType::Boolean, 0, 0, 1));
    s.push_back(Setting(PS::kTargetAngle, PartSettingType::Float, 0, -180, 180));
    s.push_back(Setting(PartSettingNames::kSetScale, PartSettingType::Scaler, 1, 0.25f, 5));
}

}  // namespace

void RegisterDriveParts(PartKindRegistry& registry) {
    registry.Add(Kind<Engine>("Engine", 27, BuildEngine,
                              "Turns the part its belt is drawn to: forward, reverse and brake."));
    registry.Add(Kind<Rocket>("Rocket", 30, BuildRocket,
                              "Burns once when lit, then is spent; may let go of the machine."));
}

}  // namespace bw
