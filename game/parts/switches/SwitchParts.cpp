#include "game/parts/switches/SwitchParts.h"

#include <memory>

#include "engine/math/Quaternion.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics3d/BoxCollider3D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "game/core/PartKindRegistry.h"
#include "game/core/PartSettingNames.h"
#include "game/history/CollisionWaker.h"
#include "game/logic/Antenna.h"
#include "game/logic/Switch.h"
#include "game/parts/common/PartBuilding.h"
#include "game/parts/common/PartMeshes.h"
#include "game/parts/switches/SwitchController.h"
#include "game/parts/switches/SwitchSettings.h"
#include "game/records/PartSetting.h"

namespace bw {

namespace {

constexpr int kMetal = 0;
// The base plate, world units.
constexpr float kWidth = 1.0f, kHeight = 0.5f;

std::shared_ptr<PartSetting> ControlSwitch() {
    auto s = std::make_shared<PartSetting>();
    s->SettingName = SwitchSettings::kControlSwitch;
    s->PartSettingType = PartSettingType::Switch;
    s->StringValue = "Switch";
    s->IndexValue = 0;  // shown by the one mounted switch
    return s;
}

std::shared_ptr<PartSetting> SetScale() {
    auto s = std::make_shared<PartSetting>();
    s->SettingName = PartSettingNames::kSetScale;
    s->PartSettingType = PartSettingType::Scaler;
    s->Value = 1;
    s->Min = 0.25f;
    s->Max = 5;
    return s;
}

// The lever on its pivot: a stick with a knob that tilts about the pivot's x axis. The pivot is
// turned over so that the lever leans toward the viewer: off (45 degrees) it points down, on
// (135) up.
Switch* MountSwitch(Object& o) {
    Object* so = Child(o, "Switch", {0.1f, 0, -0.05f});
    so->tag = "Switch";
    so->transform.SetLocalRotation(Quaternion::Euler({180, 0, 0}));
    auto* ray = so->AddComponent<BoxCollider3D>();  // what a tap's ray hits
    ray->size = {0.7f, 0.7f, 0.6f};
    Look(*so, PartMeshes::Fan(PartMeshes::RegularPolygon(20, 0.12f)),
         Flat({0.15f, 0.15f, 0.17f, 1}, "Pivot"));
    auto* sw = so->AddComponent<Switch>();
    Object* knob = Child(*so, "Lever", {0, 0, -0.01f});
    Object* stick = Child(*knob, "Stick", {0, 0.16f, 0});
    Look(*stick, PartMeshes::Box(0.07f, 0.32f), Flat({0.78f, 0.79f, 0.82f, 1}, "Lever"));
    Object* cap = Child(*knob, "Knob", {0, 0.34f, -0.01f});
    Look(*cap, PartMeshes::Fan(PartMeshes::RegularPolygon(16, 0.07f)),
         Flat({0.85f, 0.15f, 0.12f, 1}, "Knob"));
    sw->knobTx = knob;
    Object* lamp = Child(o, "Lamp", {-0.3f, 0, -0.02f});
    sw->indicatorRenderer =
        Look(*lamp, PartMeshes::Fan(PartMeshes::RegularPolygon(20, 0.09f)), nullptr);
    sw->materialOff = Flat({0.25f, 0.22f, 0.12f, 1}, "Lamp Off");
    sw->materialOn = Flat({1.0f, 0.85f, 0.2f, 1}, "Lamp On");
    sw->materialOn->emissionColor = {0.6f, 0.5f, 0.1f, 1};
    sw->description = "Switch";
    sw->SetSwitch(false);
    return sw;
}

Antenna* MountAntenna(Object& o) {
    Object* a = Child(o, "Antenna", {-kWidth / 2 + 0.08f, kHeight / 2, -0.02f});
    auto* mast = a->AddComponent<LineRenderer>();
    mast->useWorldSpace = false;
    mast->SetWidth(0.03f);
    mast->sharedMaterial = Flat({0.3f, 0.3f, 0.33f, 1}, "Antenna");
    mast->SetPositions({{0, 0, 0}, {0, 0.3f, 0}});
    Object* tip = Child(*a, "Antenna Tip", {0, 0.3f, 0});
    Look(*tip, PartMeshes::Fan(PartMeshes::RegularPolygon(12, 0.045f)),
         Flat({0.3f, 0.3f, 0.33f, 1}, "Antenna Tip"));
    auto* antenna = a->AddComponent<Antenna>();
    antenna->description = "Output";
    antenna->_SignalFor = SignalFor::Switch;
    return antenna;
}

void BuildSwitch(Object& o, const PartBuildInfo& info) {
    const MaterialPrefabs& mat = MaterialFor(info, kMetal);
    o.tag = "Part";
    auto* rb = o.AddComponent<Rigidbody2D>();
    auto* box = o.AddComponent<BoxCollider2D>();
    box->SetSize({kWidth, kHeight});
    box->SetSharedMaterial(mat.PhysicsMaterial);
    box->SetDensity(mat.Density);
    Look(o, PartMeshes::Fan(PartMeshes::Rectangle(kWidth, kHeight)),
         Flat({0.36f, 0.4f, 0.46f, 1}, "Switch Plate"));
    CollisionWaker::AddTo(o);
    Switch* sw = MountSwitch(o);
    Antenna* antenna = MountAntenna(o);
    auto* p = AddPart<SwitchController>(o, info, mat, {rb});
    p->ourSwitch = sw;
    p->partSwitches = {sw};
    p->partAntennas = {antenna};
    p->partData->partSettings.push_back(ControlSwitch());
    p->partData->partSettings.push_back(SetScale());
}

}  // namespace

void RegisterSwitchParts(PartKindRegistry& registry) {
    registry.Add(
        {"SwitchController",
         {76},
         {SwitchSettings::kControlSwitch, PartSettingNames::kSetScale},
         [](Object& o, const PartBuildInfo& info) { BuildSwitch(o, info); },
         "An on/off input: tap its lever, or drive it with an on-screen button or toggle."});
}

}  // namespace bw
