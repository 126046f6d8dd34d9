/*
 * Builds the sensor objects and enters their builders in the part registry. A builder makes the
 * body and visuals, mounts the output antenna, adds the part component and then hands it the
 * pieces its step code drives, such as the lamp or the beam. The component has to come before the
 * settings, because they are pushed into the record reached through it. Names in a registry entry
 * follow the order in which the builder pushes the settings, so both places must change together.
 */
#include "game/parts/sensors/SensorParts.h"

#include <memory>

#include "engine/math/Quaternion.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "game/core/PartKindRegistry.h"
#include "game/core/PartSettingNames.h"
#include "game/logic/Antenna.h"
#include "game/parts/common/PartBuilding.h"
#include "game/parts/common/PartMeshes.h"
#include "game/parts/sensors/AltitudeSensor.h"
#include "game/parts/sensors/DistanceSensorFloat.h"
#include "game/parts/sensors/DistanceSensorSwitch.h"
#include "game/parts/sensors/ItemSensor.h"
#include "game/parts/sensors/SensorSettings.h"
#include "game/parts/sensors/VelocitySensor.h"
#include "game/parts/switches/SignalMounts.h"
#include "game/records/PartSetting.h"

namespace bw {

namespace {

constexpr int kMetal = 0;
constexpr Color kGreen = {0.3f, 1.0f, 0.35f, 1};

// A dial on the face: a ring and a needle pointing the way the sensor looks.
void Dial(Object& o, float angle, Color face) {
    Object* ring = Child(o, "Dial", {0, -0.04f, -0.01f});
    Look(*ring, PartMeshes::Fan(PartMeshes::RegularPolygon(24, 0.18f)), Flat(face, "Dial"));
    Object* needle = Child(*ring, "Needle", {0, 0, -0.005f});
    // The rotation sits on an empty parent, so the needle turns about the dial's centre and not
    // about its own middle.
    needle->transform.SetLocalRotation(Quaternion::Euler({0, 0, angle}));
    // Half of the stick's 0.14 length, which puts its lower end on the pivot.
    Object* stick = Child(*needle, "Needle Stick", {0, 0.07f, 0});
    Look(*stick, PartMeshes::Box(0.03f, 0.14f), Flat({0.1f, 0.1f, 0.1f, 1}, "Needle"));
}

void BuildAltitude(Object& o, const PartBuildInfo& info) {
    const MaterialPrefabs& mat = MaterialFor(info, kMetal);
    auto* rb = SignalBody(o, mat, 0.6f, 0.6f, {0.22f, 0.38f, 0.3f, 1}, "Altitude Sensor Case");
    Dial(o, 0, {0.85f, 0.9f, 0.85f, 1});
    Object* lit = MountIndicator(o, {0.19f, 0.19f, -0.02f}, 0.06f, kGreen);
    Antenna* antenna = MountAntenna(o, {-0.22f, 0.3f, -0.02f});
    auto* p = AddPart<AltitudeSensor>(o, info, mat, {rb});
    // The sensor's step activates and deactivates this object, so it must hold nothing but the
    // lamp.
    p->signalOnMesh = lit;
    // `partAntennas` carries the output that the sensor's step sets and reads back.
    p->partAntennas = {antenna};
    // Mode first, height second: the positions are fixed.
    p->partData->partSettings.push_back(
        ChoiceSetting(SensorSettings::kSensorMode, {"Above", "Below"}, 0));
    // This kind gets no scale setting, and its `RestoreFromData` passes false where the velocity
    // and distance switch kinds, which have one, pass true.
    p->partData->partSettings.push_back(
        NumberSetting(SensorSettings::kTriggerAltitude, 10, -1000, 10000));
}

void BuildVelocity(Object& o, const PartBuildInfo& info) {
    const MaterialPrefabs& mat = MaterialFor(info, kMetal);
    auto* rb = SignalBody(o, mat, 0.6f, 0.6f, {0.42f, 0.34f, 0.2f, 1}, "Velocity Sensor Case");
    // The tilted needle tells this case apart from the altitude sensor, whose needle stands
    // upright.
    Dial(o, -60, {0.95f, 0.9f, 0.8f, 1});
    Object* lit = MountIndicator(o, {0.19f, 0.19f, -0.02f}, 0.06f, kGreen);
    Antenna* antenna = MountAntenna(o, {-0.22f, 0.3f, -0.02f});
    auto* p = AddPart<VelocitySensor>(o, info, mat, {rb});
    p->signalOnMesh = lit;
    p->partAntennas = {antenna};
    // Threshold first, mode second: the positions are fixed.
    p->partData->partSettings.push_back(
        NumberSetting(SensorSettings::kTriggerVelocity, 0, -100, 100));
    // A label's position is the mode number `VelocitySensor` switches on: "Equal" is 2, and "No
    // Change" is 3, which falls to its default branch. Reordering the labels would change what
    // saved modes mean.
    p->partData->partSettings.push_back(
        ChoiceSetting(SensorSettings::kSensorMode, {"Above", "Below", "Equal", "No Change"}, 0));
    p->partData->partSettings.push_back(ScaleSetting());
}

// A box with a lens on its underside; `beam` adds the beam the switch kind stretches.
Object* DistanceBody(Object& o, const MaterialPrefabs& mat, Rigidbody2D*& rb) {
    // The body goes back through `rb` because the return value is the cast point.
    rb = SignalBody(o, mat, 0.5f, 0.5f, {0.2f, 0.22f, 0.3f, 1}, "Distance Sensor Case");
    Object* lens = Child(o, "Lens", {0, -0.22f, -0.01f});
    Look(*lens, PartMeshes::Fan(PartMeshes::RegularPolygon(16, 0.08f)),
         Flat({0.9f, 0.2f, 0.2f, 1}, "Lens"));
    // The case reaches 0.25 below its centre, so the ray starts 0.01 under its lower edge.
    return Child(o, "Cast From", {0, -0.26f, 0});
}

void BuildDistanceSwitch(Object& o, const PartBuildInfo& info) {
    const MaterialPrefabs& mat = MaterialFor(info, kMetal);
    Rigidbody2D* rb = nullptr;
    Object* from = DistanceBody(o, mat, rb);
    // The beam: unit length downward from the lens, stretched to the nearest hit.
    Object* beam = Child(*from, "Beam", {0, 0, -0.005f});
    // A box of length 1 centred at -0.5 spans 0 to -1 under its parent. Scaling the parent's y by
    // 3 makes it span 0 to -3, so the beam grows downward while its top stays at the lens.
    Object* ray = Child(*beam, "Beam Ray", {0, -0.5f, 0});
    auto look = Flat({1.0f, 0.25f, 0.2f, 0.6f}, "Beam");
    look->emissionColor = {0.6f, 0.1f, 0.1f, 1};
    Look(*ray, PartMeshes::Box(0.03f, 1), look);
    // The end marker is a sibling of the beam, not its child, so stretching the beam moves or
    // distorts nothing here; the step places it separately. Its starting depth of 5 matches the
    // distance setting's 5.
    Object* end = Child(*from, "Beam End", {0, -5, -0.006f});
    // Beam and marker share one material, so a change to it shows on both.
    Look(*end, PartMeshes::Fan(PartMeshes::RegularPolygon(12, 0.05f)), look);
    Object* lit = MountIndicator(o, {0.14f, 0.1f, -0.02f}, 0.06f, kGreen);
    Antenna* antenna = MountAntenna(o, {-0.18f, 0.25f, -0.02f});
    auto* p = AddPart<DistanceSensorSwitch>(o, info, mat, {rb});
    // The step returns early without this object, which would leave the output and the beam
    // frozen.
    p->castFromTx = from;
    p->beamTx = beam;
    p->beamPointTx = end;
    p->signalOnMesh = lit;
    p->partAntennas = {antenna};
    p->partData->partSettings.push_back(
        NumberSetting(SensorSettings::kSensorDistance, 5, 0.1f, 50));
    p->partData->partSettings.push_back(ScaleSetting());
}

void BuildDistanceFloat(Object& o, const PartBuildInfo& info) {
    const MaterialPrefabs& mat = MaterialFor(info, kMetal);
    Rigidbody2D* rb = nullptr;
    // The returned cast point is dropped, since this kind casts nothing and has no beam or lamp.
    DistanceBody(o, mat, rb);
    Antenna* antenna = MountAntenna(o, {-0.18f, 0.25f, -0.02f});
    auto* p = AddPart<DistanceSensorFloat>(o, info, mat, {rb});
    p->partAntennas = {antenna};
}

void BuildItemSensor(Object& o, const PartBuildInfo& info) {
    const MaterialPrefabs& mat = MaterialFor(info, kMetal);
    constexpr float kArea = 2.0f, kBase = 0.3f;
    auto* rb = SignalBody(o, mat, kArea, kBase, {0.28f, 0.28f, 0.32f, 1}, "Item Sensor Base");
    // The area above the base: a trigger, drawn as a faint pane that lights while it holds
    // something.
    Object* zone = Child(o, "Sensor Area", {0, kBase / 2 + kArea / 2, 0.02f});
    // The trigger lies on a child object, apart from the solid base, so bodies can pass into the
    // area while the base still blocks them.
    auto* trigger = zone->AddComponent<BoxCollider2D>();
    trigger->SetSize({kArea, kArea});
    trigger->SetTrigger(true);
    auto off = Flat({0.5f, 0.7f, 1.0f, 0.15f}, "Sensor Area Off");
    auto on = Flat({0.3f, 1.0f, 0.4f, 0.35f}, "Sensor Area On");
    MeshRenderer* pane = Look(*zone, PartMeshes::Box(kArea, kArea), off);
    // This comes to x -0.9 and y 0.15: near the left end of the base, on its top edge.
    Antenna* antenna = MountAntenna(o, {-kArea / 2 + 0.1f, kBase / 2, -0.02f});
    auto* p = AddPart<ItemSensor>(o, info, mat, {rb});
    // `LateUpdate` sends through this field, so it must be the same antenna as the one in
    // `partAntennas`.
    p->antenna = antenna;
    p->area = trigger;
    p->meshRenderer = pane;
    // Both materials are kept on the part because `LateUpdate` swaps the pane between them; the
    // pane starts with the off one, matching an empty area.
    p->onSensorMat = on;
    p->offSensorMat = off;
    p->partAntennas = {antenna};
}

}  // namespace

void RegisterSensorParts(PartKindRegistry& registry) {
    using namespace SensorSettings;
    // The local name `scale` stands for the key of the setting that the builders push last through
    // `ScaleSetting`.
    const char* scale = PartSettingNames::kSetScale;
    registry.Add({"AltitudeSensor",
                  {82},
                  {kSensorMode, kTriggerAltitude},
                  BuildAltitude,
                  "On while it is above (or below) its trigger altitude."});
    registry.Add({"VelocitySensor",
                  {83},
                  {kTriggerVelocity, kSensorMode, scale},
                  BuildVelocity,
                  "Compares how fast it rises or falls with its trigger velocity."});
    registry.Add({"DistanceSensorSwitch",
                  {84},
                  {kSensorDistance, scale},
                  BuildDistanceSwitch,
                  "Its beam reaches down: on while the beam meets something."});
    // The empty name list matches a builder that pushes no settings of its own.
    registry.Add({"DistanceSensorFloat",
                  {85},
                  {},
                  BuildDistanceFloat,
                  "A distance sensor kept from older projects; it reports nothing."});
    registry.Add({"ItemSensor",
                  {86},
                  {},
                  BuildItemSensor,
                  "On while anything not joined to it is inside its area."});
}

}  // namespace bw
