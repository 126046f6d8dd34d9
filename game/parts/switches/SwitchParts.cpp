/*
 * Assembles the five switch parts and registers a builder for each. A builder makes the solid
 * body, mounts levers, lamps and antenna on it, then adds the part component and hands it
 * references to those pieces. Settings come last, since they go into the `partData` of the
 * component that AddPart returns. Each lever is tied to its setting by its position in
 * `partSwitches`, and antenna 0 is the output that the parts' fixed steps drive.
 */
#include "game/parts/switches/SwitchParts.h"

#include <memory>

#include "engine/physics2d/BoxCollider2D.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "game/core/PartKindRegistry.h"
#include "game/core/PartSettingNames.h"
#include "game/logic/Antenna.h"
#include "game/logic/Switch.h"
#include "game/parts/common/PartBuilding.h"
#include "game/parts/common/PartMeshes.h"
#include "game/parts/switches/LogicSwitch.h"
#include "game/parts/switches/PressureSwitch.h"
#include "game/parts/switches/SignalMounts.h"
#include "game/parts/switches/SwitchController.h"
#include "game/parts/switches/SwitchDelay.h"
#include "game/parts/switches/SwitchInverter.h"
#include "game/parts/switches/SwitchSettings.h"
#include "game/records/PartSetting.h"

namespace bw {

namespace {

constexpr int kMetal = 0;
// Lamp colours for an output that is on: red for the pressure switch, green for the other parts
// with an indicator.
constexpr Color kGreen = {0.3f, 1.0f, 0.35f, 1}, kRed = {1.0f, 0.3f, 0.2f, 1};

// Has no indicator of its own: the output equals the input, so the lamp beside the lever already
// shows it.
void BuildSwitch(Object& o, const PartBuildInfo& info) {
    const MaterialPrefabs& mat = MaterialFor(info, kMetal);
    auto* rb = SignalBody(o, mat, 1.0f, 0.5f, {0.36f, 0.4f, 0.46f, 1}, "Switch Plate");
    Switch* sw = MountSwitch(o, {0.1f, 0, -0.05f}, {-0.3f, 0, -0.02f}, "Switch");
    // The foot is at y 0.25, half the plate's height of 0.5, so the mast stands on the top edge.
    // The other builders place theirs by the same rule.
    Antenna* antenna = MountAntenna(o, {-0.42f, 0.25f, -0.02f});
    auto* p = AddPart<SwitchController>(o, info, mat, {rb});
    p->ourSwitch = sw;
    // The only entry, so it has index 0, which is the index given to SwitchSetting below.
    p->partSwitches = {sw};
    p->partAntennas = {antenna};
    p->partData->partSettings.push_back(SwitchSetting(SwitchSettings::kControlSwitch, 0));
    p->partData->partSettings.push_back(ScaleSetting());
}

// Carries two lamps: the one mounted with the lever shows the input, the green indicator the
// inverted output.
void BuildInverter(Object& o, const PartBuildInfo& info) {
    const MaterialPrefabs& mat = MaterialFor(info, kMetal);
    auto* rb = SignalBody(o, mat, 1.0f, 0.5f, {0.5f, 0.27f, 0.27f, 1}, "Inverter Plate");
    Switch* sw = MountSwitch(o, {0.22f, 0, -0.05f}, {-0.06f, 0, -0.02f}, "Switch");
    Object* lit = MountIndicator(o, {-0.3f, 0, -0.02f}, 0.1f, kGreen);
    Antenna* antenna = MountAntenna(o, {-0.42f, 0.25f, -0.02f});
    auto* p = AddPart<SwitchInverter>(o, info, mat, {rb});
    p->ourSwitch = sw;
    p->signalOnTx = lit;
    p->partSwitches = {sw};
    p->partAntennas = {antenna};
    p->partData->partSettings.push_back(SwitchSetting(SwitchSettings::kControlSwitch, 0));
    p->partData->partSettings.push_back(ScaleSetting());
}

void BuildDelay(Object& o, const PartBuildInfo& info) {
    const MaterialPrefabs& mat = MaterialFor(info, kMetal);
    auto* rb = SignalBody(o, mat, 1.2f, 0.5f, {0.26f, 0.36f, 0.44f, 1}, "Delay Plate");
    Switch* sw = MountSwitch(o, {0.32f, 0, -0.05f}, {0.06f, 0, -0.02f}, "Switch");
    // The progress bar: a dark slot and the bar, whose pivot is the slot's foot so it grows up.
    constexpr float kBarHeight = 0.36f;
    Object* slot = Child(o, "Delay Slot", {-0.32f, 0, -0.01f});
    // The slot is 0.04 taller than the bar, which leaves a dark edge of 0.02 above and below a
    // full bar.
    Look(*slot, PartMeshes::Box(0.14f, kBarHeight + 0.04f), Flat({0.1f, 0.12f, 0.14f, 1}, "Slot"));
    Object* bar = Child(o, "Delay Bar", {-0.32f, -kBarHeight / 2, -0.015f});
    // The bar's origin is at y -0.18 and the fill is raised by 0.18 within it, so scaling y moves
    // only the upper end. At a fraction of 0.5 the fill reaches from -0.18 to 0.
    Object* fill = Child(*bar, "Delay Bar Fill", {0, kBarHeight / 2, 0});
    Look(*fill, PartMeshes::Box(0.1f, kBarHeight), Flat({1.0f, 0.75f, 0.2f, 1}, "Delay Bar"));
    // Empty at first, to match a `switchTime` of 0.
    bar->transform.SetLocalScale({1, 0, 1});
    Object* lit = MountIndicator(o, {-0.14f, 0.12f, -0.02f}, 0.07f, kGreen);
    Antenna* antenna = MountAntenna(o, {-0.52f, 0.25f, -0.02f});
    auto* p = AddPart<SwitchDelay>(o, info, mat, {rb});
    p->ourSwitch = sw;
    // The part scales the pivot object, not the fill; scaling the fill would make it grow both
    // ways from its middle.
    p->delayMesh = bar;
    p->outputOnMesh = lit;
    p->partSwitches = {sw};
    p->partAntennas = {antenna};
    p->partData->partSettings.push_back(SwitchSetting(SwitchSettings::kControlSwitch, 0));
    // Starts at 1 second, with a range of 0 to 30.
    p->partData->partSettings.push_back(NumberSetting(SwitchSettings::kDelayTime, 1, 0, 30));
    p->partData->partSettings.push_back(ScaleSetting());
}

void BuildLogicSwitch(Object& o, const PartBuildInfo& info) {
    const MaterialPrefabs& mat = MaterialFor(info, kMetal);
    auto* rb = SignalBody(o, mat, 1.4f, 0.6f, {0.34f, 0.3f, 0.46f, 1}, "Logic Switch Plate");
    Switch* a = MountSwitch(o, {-0.45f, 0, -0.05f}, {-0.22f, 0.16f, -0.02f}, "Switch A");
    Switch* b = MountSwitch(o, {0.05f, 0, -0.05f}, {0.28f, 0.16f, -0.02f}, "Switch B");
    Object* lit = MountIndicator(o, {0.5f, -0.12f, -0.02f}, 0.09f, kGreen);
    Antenna* antenna = MountAntenna(o, {-0.62f, 0.3f, -0.02f});
    auto* p = AddPart<LogicSwitch>(o, info, mat, {rb});
    p->ourSwitchA = a;
    p->ourSwitchB = b;
    p->outputOnMesh = lit;
    // The order matters: A must be entry 0 and B entry 1, as the indices in their settings below
    // say. Swapping them would make each lever show the other input.
    p->partSwitches = {a, b};
    p->partAntennas = {antenna};
    // The third setting is the combination (its position is fixed).
    p->partData->partSettings.push_back(SwitchSetting(SwitchSettings::kControlSwitchA, 0));
    p->partData->partSettings.push_back(SwitchSetting(SwitchSettings::kControlSwitchB, 1));
    // The caption order must agree with how the value is read: 0 is AND, so it stands first, and
    // it is also the starting choice.
    p->partData->partSettings.push_back(
        ChoiceSetting(SwitchSettings::kLogicType, {"AND", "OR"}, 0));
    p->partData->partSettings.push_back(ScaleSetting());
}

// Has no lever and no settings, not even a scale, because its input is contact with the plate.
void BuildPressureSwitch(Object& o, const PartBuildInfo& info) {
    const MaterialPrefabs& mat = MaterialFor(info, kMetal);
    constexpr float kWidth = 1.2f, kBase = 0.3f, kPlate = 0.05f;
    auto* rb = SignalBody(o, mat, kWidth, kBase, {0.22f, 0.23f, 0.26f, 1}, "Pressure Base");
    // The solid top is fixed where the plate sits home; the plate shows above it until pressed.
    Object* top = Child(o, "Plate Collider", {0, kBase / 2 + kPlate / 2, 0});
    top->tag = "Part";
    auto* box = top->AddComponent<BoxCollider2D>();
    box->SetSize({kWidth - 0.1f, kPlate});
    box->SetSharedMaterial(mat.PhysicsMaterial);
    box->SetDensity(mat.Density);
    // Placed at the collider's height, so a plate at local y 0 covers the solid top exactly. That
    // is the home position against which the part measures.
    Object* mount = Child(o, "Plate Mount", {0, kBase / 2 + kPlate / 2, -0.01f});
    // Begins raised by 0.06, the default `restHeight`, so an untouched plate starts at rest.
    Object* plate = Child(*mount, "Pressure Plate", {0, 0.06f, 0});
    Look(*plate, PartMeshes::Box(kWidth - 0.1f, kPlate), Flat({0.95f, 0.78f, 0.15f, 1}, "Plate"));
    Object* lit = MountIndicator(o, {0.42f, 0, -0.02f}, 0.08f, kRed);
    Antenna* antenna = MountAntenna(o, {-0.52f, kBase / 2, -0.02f});
    auto* p = AddPart<PressureSwitch>(o, info, mat, {rb});
    p->PressurePlateTX = plate;
    // This is the thin top box, not the base's own box, so that touching the base can be told from
    // touching the plate.
    p->plateCollider = box;
    p->signalOnMesh = lit;
    p->partAntennas = {antenna};
}

}  // namespace

// Each entry gives the kind's name, its number, the settings it uses, its builder and a
// description. The setting names are listed in the order in which the builder adds them, so change
// both together.
void RegisterSwitchParts(PartKindRegistry& registry) {
    using namespace SwitchSettings;
    const char* scale = PartSettingNames::kSetScale;
    registry.Add(
        {"SwitchController",
         {76},
         {kControlSwitch, scale},
         BuildSwitch,
         "An on/off input: tap its lever, or drive it with an on-screen button or toggle."});
    registry.Add({"SwitchInverter",
                  {77},
                  {kControlSwitch, scale},
                  BuildInverter,
                  "Its output is on while its input is off, and off while it is on."});
    registry.Add({"SwitchDelay",
                  {78},
                  {kControlSwitch, kDelayTime, scale},
                  BuildDelay,
                  "Its output turns on once its input has been on for the delay time, and off as "
                  "late."});
    registry.Add({"LogicSwitch",
                  {79},
                  {kControlSwitchA, kControlSwitchB, kLogicType, scale},
                  BuildLogicSwitch,
                  "Two inputs: its output is on while both are on (AND) or either is (OR)."});
    // The empty list matches the builder, which adds no settings.
    registry.Add({"PressureSwitch",
                  {80},
                  {},
                  BuildPressureSwitch,
                  "On while something presses its plate down."});
}

}  // namespace bw
