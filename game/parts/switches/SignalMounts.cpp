/*
 * Builds the shared pieces of the signal parts and moves their state between settings, levers and
 * antenna. The Mount functions and SignalBody add objects and components while a part is built,
 * and the Setting functions make the records stored in its `partData`. At run time the setting's
 * `Value` is the source of truth: ShowMountedSwitches copies it to the levers, and SetOutput and
 * Output use only antenna 0. RestoreSignalPart must put the new record in place before anything
 * reads it.
 */
#include "game/parts/switches/SignalMounts.h"

#include "engine/math/Quaternion.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics3d/BoxCollider3D.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/Scene.h"
#include "game/core/PartSettingNames.h"
#include "game/history/CollisionWaker.h"
#include "game/logic/Antenna.h"
#include "game/logic/MountedSignals.h"
#include "game/logic/Switch.h"
#include "game/parts/common/PartBuilding.h"
#include "game/parts/common/PartMeshes.h"
#include "game/records/PartSetting.h"

namespace bw {

Switch* MountSwitch(Object& o, Vector3 at, Vector3 lampAt, const char* description) {
    Object* so = Child(o, "Switch", at);
    so->tag = "Switch";
    // Turned over so that the lever leans toward the viewer: off (45 degrees) it points down, on
    // (135) up.
    so->transform.SetLocalRotation(Quaternion::Euler({180, 0, 0}));
    // The box is 0.7 wide against a pivot disc 0.24 wide, so a tap need not hit the drawn lever
    // exactly.
    auto* ray = so->AddComponent<BoxCollider3D>();  // what a tap's ray hits
    ray->size = {0.7f, 0.7f, 0.6f};
    Look(*so, PartMeshes::Fan(PartMeshes::RegularPolygon(20, 0.12f)),
         Flat({0.15f, 0.15f, 0.17f, 1}, "Pivot"));
    auto* sw = so->AddComponent<Switch>();
    // An empty pivot that carries stick and cap, so turning this one object through `knobTx`
    // swings both.
    Object* knob = Child(*so, "Lever", {0, 0, -0.01f});
    // The stick is 0.32 tall and centred on its origin, so raising it by 0.16 puts its foot on the
    // pivot.
    Object* stick = Child(*knob, "Stick", {0, 0.16f, 0});
    Look(*stick, PartMeshes::Box(0.07f, 0.32f), Flat({0.78f, 0.79f, 0.82f, 1}, "Lever"));
    Object* cap = Child(*knob, "Knob", {0, 0.34f, -0.01f});
    Look(*cap, PartMeshes::Fan(PartMeshes::RegularPolygon(16, 0.07f)),
         Flat({0.85f, 0.15f, 0.12f, 1}, "Knob"));
    sw->knobTx = knob;
    Object* lamp = Child(o, "Lamp", lampAt);
    sw->indicatorRenderer =
        Look(*lamp, PartMeshes::Fan(PartMeshes::RegularPolygon(20, 0.09f)), nullptr);
    sw->materialOff = Flat({0.25f, 0.22f, 0.12f, 1}, "Lamp Off");
    sw->materialOn = Flat({1.0f, 0.85f, 0.2f, 1}, "Lamp On");
    sw->materialOn->emissionColor = {0.6f, 0.5f, 0.1f, 1};
    sw->description = description;
    // Start off only after the knob, the lamp renderer and both materials have been assigned.
    sw->SetSwitch(false);
    return sw;
}

Antenna* MountAntenna(Object& o, Vector3 at) {
    Object* a = Child(o, "Antenna", at);
    auto* mast = a->AddComponent<LineRenderer>();
    // Positions are relative to the antenna object, so the mast moves and turns with the part.
    mast->useWorldSpace = false;
    mast->SetWidth(0.03f);
    mast->sharedMaterial = Flat({0.3f, 0.3f, 0.33f, 1}, "Antenna");
    mast->SetPositions({{0, 0, 0}, {0, 0.3f, 0}});
    // Sits at the mast line's upper end, so both 0.3 values must change together.
    Object* tip = Child(*a, "Antenna Tip", {0, 0.3f, 0});
    Look(*tip, PartMeshes::Fan(PartMeshes::RegularPolygon(12, 0.045f)),
         Flat({0.3f, 0.3f, 0.33f, 1}, "Antenna Tip"));
    auto* antenna = a->AddComponent<Antenna>();
    antenna->description = "Output";
    antenna->_SignalFor = SignalFor::Switch;
    return antenna;
}

Object* MountIndicator(Object& o, Vector3 at, float radius, Color on) {
    // A dark socket that stays, and the lit lamp in front of it that comes and goes.
    Object* socket = Child(o, "Indicator Socket", at);
    Look(*socket, PartMeshes::Fan(PartMeshes::RegularPolygon(20, radius)),
         Flat({0.12f, 0.12f, 0.13f, 1}, "Indicator Off"));
    // The lit disc has 0.8 of the socket's radius, so a radius of 0.1 gives 0.08 and leaves a dark
    // rim of 0.02 around it.
    Object* lit = Child(o, "Indicator", {at.x, at.y, at.z - 0.005f});
    auto look = Flat(on, "Indicator On");
    look->emissionColor = {on.r * 0.6f, on.g * 0.6f, on.b * 0.6f, 1};
    Look(*lit, PartMeshes::Fan(PartMeshes::RegularPolygon(20, radius * 0.8f)), look);
    // Starts hidden; the part's fixed step switches the returned object on and off.
    lit->SetActive(false);
    return lit;
}

Rigidbody2D* SignalBody(Object& o, const MaterialPrefabs& mat, float width, float height,
                        Color surface, const char* name) {
    o.tag = "Part";
    auto* rb = o.AddComponent<Rigidbody2D>();
    auto* box = o.AddComponent<BoxCollider2D>();
    box->SetSize({width, height});
    box->SetSharedMaterial(mat.PhysicsMaterial);
    box->SetDensity(mat.Density);
    // The drawn rectangle has the collider's size, so what is seen is what is solid.
    Look(o, PartMeshes::Fan(PartMeshes::Rectangle(width, height)), Flat(surface, name));
    CollisionWaker::AddTo(o);
    return rb;
}

// `mountedIndex` is a position in the part's `partSwitches`, so it must follow the order in which
// the builder lists them.
std::shared_ptr<PartSetting> SwitchSetting(const char* name, int mountedIndex) {
    auto s = std::make_shared<PartSetting>();
    s->SettingName = name;
    s->PartSettingType = PartSettingType::Switch;
    s->StringValue = "Switch";
    s->IndexValue = mountedIndex;
    s->Max = 1;
    return s;
}

std::shared_ptr<PartSetting> NumberSetting(const char* name, float value, float min, float max) {
    auto s = std::make_shared<PartSetting>();
    s->SettingName = name;
    s->PartSettingType = PartSettingType::Float;
    // Stored as given: the range is recorded beside the value but not applied to it here.
    s->Value = value;
    s->Min = min;
    s->Max = max;
    s->StringValue = name;
    return s;
}

std::shared_ptr<PartSetting> ChoiceSetting(const char* name,
                                           std::initializer_list<const char*> captions,
                                           float value) {
    auto s = std::make_shared<PartSetting>();
    s->SettingName = name;
    s->PartSettingType = PartSettingType::Options;
    s->Value = value;
    s->Min = 0;
    // Positions count from 0, so two captions give a range of 0 to 1. The list needs at least one
    // caption.
    s->Max = static_cast<float>(captions.size()) - 1;
    s->stringOptions = std::make_shared<StringArray>();
    for (const char* c : captions) s->stringOptions->push_back(std::string(c));
    return s;
}

std::shared_ptr<PartSetting> ScaleSetting() {
    auto s = std::make_shared<PartSetting>();
    s->SettingName = PartSettingNames::kSetScale;
    s->PartSettingType = PartSettingType::Scaler;
    s->Value = 1;
    s->Min = 0.25f;
    s->Max = 5;
    return s;
}

// The record goes in first because the later steps work from it, and the switches are bound again
// because their settings now belong to the new record.
void RestoreSignalPart(Part& p, std::shared_ptr<PartData> d, bool scaled) {
    p.SetPartData(std::move(d));
    p.ResetToLastKnown();
    BindMountedSwitches(p);
    if (scaled)
        if (auto s = p.partData->GetSetting(PartSettingNames::kSetScale))
            p.transform().SetLocalScale({s->Value, s->Value, s->Value});
    p.RestoreControls();
}

void ShowMountedSwitches(const Part& p) {
    for (auto& ref : p.partSwitches) {
        Switch* sw = ref.get();
        // A switch that is gone or not yet bound to a setting is passed over.
        if (!sw || !sw->setting) continue;
        bool on = sw->setting->Value == 1;
        // Runs on each fixed step, so SetSwitch is called only when the lever shows something
        // else. Only a value of exactly 1 counts as on.
        if (sw->shownOn() != on) sw->SetSwitch(on);
    }
}

// Does nothing when the part has no antenna or its first reference is empty; Output then reads
// false.
void SetOutput(Part& p, bool on) {
    if (!p.partAntennas.empty())
        if (Antenna* a = p.partAntennas[0].get()) a->sendOn = on;
}

bool Output(const Part& p) {
    Antenna* a = p.partAntennas.empty() ? nullptr : p.partAntennas[0].get();
    return a && a->sendOn;
}

// The pointer leads into the setting itself, so use it at once and do not keep it after the record
// may have been replaced.
const float* SettingValue(const Part& p, const char* name) {
    auto s = p.partData ? p.partData->GetSetting(name) : nullptr;
    return s ? &s->Value : nullptr;
}

}  // namespace bw
