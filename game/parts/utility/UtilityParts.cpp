/*
 * Assembles the utility parts from bodies, meshes, joints and switches, and registers a builder
 * for each kind. A builder makes its solid body first, because AddPart takes the bodies, and then
 * wires child objects into the new part's fields. Setting templates go in last, into the part data
 * that exists only once AddPart has run. Parts that animate are built in their resting state, so
 * their first fixed step continues from a dark lamp or a closed spray.
 */
#include "game/parts/utility/UtilityParts.h"

#include <memory>
#include <vector>

#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/DistanceJoint2D.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/physics3d/BoxCollider3D.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "game/core/PartKindRegistry.h"
#include "game/core/PartSettingNames.h"
#include "game/history/CollisionWaker.h"
#include "game/logic/Switch.h"
#include "game/parts/common/PartBuilding.h"
#include "game/parts/common/PartMeshes.h"
#include "game/parts/shapes/SprayPaint.h"
#include "game/parts/utility/FuelParts.h"
#include "game/parts/utility/LightPart.h"
#include "game/parts/utility/Platform.h"
#include "game/parts/utility/Raft.h"
#include "game/parts/utility/SprayPainter.h"
#include "game/parts/utility/UtilitySettings.h"
#include "game/records/PartSetting.h"
#include "game/records/SerializableVector3.h"

namespace bw {

namespace {

// Material numbers of the material list (MaterialPrefabs).
constexpr int kMetal = 0, kWood = 1, kPlastic = 5;

// The colour travels as the setting's first point, with red, green and blue in x, y and z. Alpha
// is dropped, so a translucent colour passed here loses its transparency.
std::shared_ptr<PartSetting> ColorSetting(const char* name, Color c) {
    auto s = TemplateSetting(name, PartSettingType::Color, 0, 0, 1);
    s->points.push_back(std::make_shared<SerializableVector3>(c.r, c.g, c.b));
    return s;
}

std::shared_ptr<PartSetting> ScaleSetting() {
    return TemplateSetting(PartSettingNames::kSetScale, PartSettingType::Scaler, 1, 0.25f, 5);
}

// The surface, the outline waker and the solid box of a part's main body.
Rigidbody2D* Box(Object& o, const MaterialPrefabs& mat, Vector2 size,
                 std::shared_ptr<Material> look) {
    Rigidbody2D* rb = SolidBox(o, mat, size);
    Look(o, PartMeshes::Box(size.x, size.y), std::move(look));
    CollisionWaker::AddTo(o);
    return rb;
}

// A rectangle hanging from its top edge's middle along -y, `length` long: legs.
std::shared_ptr<Mesh> Hanging(float width, float length) {
    // The top edge lies at y = 0, so scaling y moves only the lower end. A leg of length 1 given a
    // y scale of 2.5 reaches exactly 2.5 units below its origin, which is how Platform turns a
    // measured drop into a scale.
    return PartMeshes::Fan(
        {{-width / 2, 0}, {-width / 2, -length}, {width / 2, -length}, {width / 2, 0}});
}

// A square rocker on the face with a lamp strip that lights while on. A tap's ray hits its box.
Switch* MountRocker(Object& o, Vector3 at, const char* description) {
    constexpr float kSize = 0.26f;
    Object* so = Child(o, "Switch", at);
    so->tag = "Switch";
    auto* ray = so->AddComponent<BoxCollider3D>();
    // As wide and high as the drawn rocker, so the area that takes a tap matches the picture; the
    // depth of 0.6 makes it stand out on both sides of the face.
    ray->size = {kSize, kSize, 0.6f};
    Look(*so, PartMeshes::Box(kSize, kSize), Flat({0.15f, 0.15f, 0.17f, 1}, "Rocker"));
    auto* sw = so->AddComponent<Switch>();
    Object* lamp = Child(*so, "Lamp", {0, 0, -0.01f});
    // The strip gets no material of its own here, because its look depends on the switch state and
    // comes from the two materials assigned below.
    sw->indicatorRenderer = Look(*lamp, PartMeshes::Box(kSize * 0.6f, kSize * 0.25f), nullptr);
    sw->materialOff = Flat({0.3f, 0.1f, 0.1f, 1}, "Rocker Off");
    sw->materialOn = Flat({1.0f, 0.3f, 0.2f, 1}, "Rocker On");
    sw->materialOn->emissionColor = {0.5f, 0.1f, 0.05f, 1};
    sw->description = description;
    // Set last, when the renderer and both materials are in place for a switch that shows its
    // state. Off also agrees with the 0 that the builders give the control setting.
    sw->SetSwitch(false);
    return sw;
}

constexpr Color kWarmLight{1.0f, 0.9f, 0.6f, 1};

void BuildLight(Object& o, const PartBuildInfo& info) {
    const MaterialPrefabs& mat = MaterialFor(info, kMetal);
    Rigidbody2D* rb = Box(o, mat, {0.7f, 0.3f}, Flat({0.3f, 0.3f, 0.33f, 1}, "Lamp Base"));
    Object* bulb = Child(o, "Bulb", {0, 0.3f, -0.01f});
    Look(*bulb, PartMeshes::Fan(PartMeshes::RegularPolygon(24, 0.25f)),
         Flat({1.0f, 0.97f, 0.85f, 1}, "Bulb"));
    auto* light = bulb->AddComponent<Light>();
    // Dark to begin with, like the glow scaled to zero below, which matches a new LightPart whose
    // `on` is false. The first lit step then eases up from nothing.
    light->intensity = 0;
    light->range = 8;
    light->color = kWarmLight;
    // A child of the bulb, so it stays centred on it, and set slightly apart in z so the two discs
    // do not lie in one plane. At full scale its radius of 0.8 surrounds the bulb's 0.25.
    Object* halo = Child(*bulb, "Glow", {0, 0, 0.01f});
    auto glow = Flat({1.0f, 0.9f, 0.6f, 0.35f}, "Glow");
    glow->transparent = true;
    Look(*halo, PartMeshes::Fan(PartMeshes::RegularPolygon(32, 0.8f)), glow);
    halo->transform.SetLocalScale({0, 0, 0});
    Switch* sw = MountRocker(o, {0, 0, -0.02f}, "Light");
    auto* p = AddPart<LightPart>(o, info, mat, {rb});
    p->ourLight = light;
    p->haloMesh = halo;
    p->lightSwitch = sw;
    // The part keeps the switch twice: in its own named field and in the list common to parts with
    // switches.
    p->partSwitches = {sw};
    auto& s = p->partData->partSettings;
    s.push_back(TemplateSwitch(UtilitySettings::kControlSwitch, 0));
    s.push_back(ColorSetting(UtilitySettings::kLightColor, kWarmLight));
    s.push_back(ScaleSetting());
}

void BuildSprayPainter(Object& o, const PartBuildInfo& info) {
    const MaterialPrefabs& mat = MaterialFor(info, kMetal);
    Rigidbody2D* rb = Box(o, mat, {0.5f, 0.9f}, Flat({0.2f, 0.45f, 0.8f, 1}, "Spray Can"));
    Object* nozzle = Child(o, "Nozzle", {0, 0.5f, -0.01f});
    Look(*nozzle, PartMeshes::Box(0.2f, 0.12f), Flat({0.15f, 0.15f, 0.15f, 1}, "Nozzle"));
    // The cone grows up out of the nozzle; its area paints what comes into it.
    Object* cone = Child(o, "Spray", {0, 0.56f, -0.02f});
    // One outline serves both the trigger and the mist, so what is painted is what the picture
    // covers. Its tip is at the origin, so scaling grows it out of the nozzle: at scale 0.5 it is
    // 0.9 high and 0.7 wide at the far end.
    const std::vector<Vector2> outline = {{0, 0}, {0.7f, 1.8f}, {-0.7f, 1.8f}};
    auto* area = cone->AddComponent<PolygonCollider2D>();
    area->SetPoints(outline);
    area->SetTrigger(true);
    area->SetEnabled(false);  // until the spray grows out of the nozzle
    auto mist = std::make_shared<Material>(Color{1, 0.2f, 0.2f, 0.45f}, "Spray Mist");
    mist->lit = false;
    mist->transparent = true;
    auto* spray = cone->AddComponent<SprayPaint>();
    spray->meshRenderer = Look(*cone, PartMeshes::Fan(outline), mist);
    cone->transform.SetLocalScale({0, 0, 0});
    Switch* sw = MountRocker(o, {0, -0.15f, -0.02f}, "Spray");
    auto* p = AddPart<SprayPainter>(o, info, mat, {rb});
    // The link runs both ways: the painter resizes the cone and switches its area, while the cone
    // holds the painter it belongs to.
    spray->painter = p;
    p->spray = spray;
    p->powerSwitch = sw;
    p->partSwitches = {sw};
    auto& s = p->partData->partSettings;
    s.push_back(TemplateSwitch(UtilitySettings::kControlSwitch, 0));
    // The same red as the mist material, so the spray does not change colour when the painter
    // first applies its setting.
    s.push_back(ColorSetting(UtilitySettings::kPaintColor, {1, 0.2f, 0.2f, 1}));
}

void BuildPlatform(Object& o, const PartBuildInfo& info) {
    const MaterialPrefabs& mat = MaterialFor(info, kMetal);
    Rigidbody2D* rb = Box(o, mat, {3, 0.3f}, mat.Material);
    auto* p = AddPart<Platform>(o, info, mat, {rb});
    auto steel = Flat({0.45f, 0.46f, 0.5f, 1}, "Platform Leg");
    for (float x : {-1.3f, 1.3f}) {
        // The origin sits on the underside of the deck, half of its 0.3 height below the centre,
        // because the drop to the ground is measured from here. At x of 1.3 either way both legs
        // stay under the deck, whose edges are at 1.5.
        Object* leg = Child(o, "Leg", {x, -0.15f, 0.05f});
        Look(*leg, Hanging(0.12f, 1), steel);
        // Only legs in this list are stretched; one left out would keep its built length of 1.
        p->platformLegs.push_back(leg);
    }
}

void BuildRaft(Object& o, const PartBuildInfo& info) {
    const MaterialPrefabs& mat = MaterialFor(info, kWood);
    Rigidbody2D* rb = Box(o, mat, {3, 0.4f}, mat.Material);
    // The gaps between its logs.
    for (float x : {-1.0f, 0.0f, 1.0f}) {
        Object* gap = Child(o, "Log Gap", {x + 0.5f, 0, -0.01f});
        Look(*gap, PartMeshes::Box(0.04f, 0.4f), Flat({0.3f, 0.2f, 0.1f, 1}, "Log Gap"));
    }
    auto* p = AddPart<Raft>(o, info, mat, {rb});
    // The same constant UnSink restores, so a new raft agrees with its `sank` being false.
    p->partData->buoyancy = Raft::kFloatBuoyancy;
}

// An inlet or outlet of a tank or pump: a small dark ring that keeps its size.
Object* Port(Object& o, const char* name, Vector3 at) {
    Object* port = Child(o, name, at);
    Look(*port, PartMeshes::Fan(PartMeshes::RegularPolygon(12, 0.09f)),
         Flat({0.15f, 0.15f, 0.16f, 1}, name));
    return port;
}

void BuildFuelContainer(Object& o, const PartBuildInfo& info) {
    const MaterialPrefabs& mat = MaterialFor(info, kMetal);
    Rigidbody2D* rb = Box(o, mat, {0.9f, 1.3f}, Flat({0.8f, 0.15f, 0.12f, 1}, "Fuel Tank"));
    Object* band = Child(o, "Band", {0, 0, -0.01f});
    Look(*band, PartMeshes::Box(0.9f, 0.12f), Flat({0.9f, 0.85f, 0.2f, 1}, "Tank Band"));
    auto* p = AddPart<FuelContainer>(o, info, mat, {rb});
    // Both ports lie on the centre line, 0.1 inside the tank's top and bottom edges at 0.65.
    p->inputTx = Port(o, "Inlet", {0, 0.55f, -0.02f});
    p->outputTx = Port(o, "Outlet", {0, -0.55f, -0.02f});
    p->partData->partSettings.push_back(ScaleSetting());
}

// The greatest distance between the nozzles. They are built 1.5 apart, so a new hose has as much
// slack again.
constexpr float kHoseLength = 3;

void BuildFuelConnector(Object& o, const PartBuildInfo& info) {
    const MaterialPrefabs& mat = MaterialFor(info, kPlastic);
    auto brass = Flat({0.75f, 0.6f, 0.25f, 1}, "Nozzle");
    Rigidbody2D* a = Box(o, mat, {0.3f, 0.3f}, brass);
    Object* endB = Child(o, "Far Nozzle", {1.5f, 0, 0});
    // The far nozzle is a child object with a body of its own, so it can move apart from the
    // first; both bodies go to AddPart, the first nozzle's leading.
    Rigidbody2D* b = Box(*endB, mat, {0.3f, 0.3f}, brass);
    // The hose: a strip along +x from the first nozzle, stretched to the second every frame.
    Object* hose = Child(o, "Hose", {0, 0, 0.02f});
    // One unit long and starting at x = 0, so an x scale equals the drawn length and the near end
    // stays on the first nozzle.
    Look(*hose, PartMeshes::Fan({{0, -0.05f}, {1, -0.05f}, {1, 0.05f}, {0, 0.05f}}),
         Flat({0.1f, 0.1f, 0.1f, 1}, "Hose"));
    // The hose holds its ends at most its length apart.
    auto* j = o.AddComponent<DistanceJoint2D>();
    j->SetConnectedBody(b);
    // Turned off so that the connected anchor set below holds. With both anchors at zero the
    // length is measured between the bodies' origins.
    j->SetAutoConfigureConnectedAnchor(false);
    j->SetAnchor({0, 0});
    j->SetConnectedAnchor({0, 0});
    j->SetDistance(kHoseLength);
    // Without this the joint would act as a rigid rod, holding the nozzles exactly 3 apart instead
    // of letting them come closer.
    j->SetMaxDistanceOnly(true);
    // The two nozzles still bump into each other although a joint connects them.
    j->SetEnableCollision(true);
    auto* p = AddPart<FuelConnector>(o, info, mat, {a, b});
    p->connectA = &o;
    p->connectB = endB;
    p->lineMesh = hose;
}

void BuildLiquidPump(Object& o, const PartBuildInfo& info) {
    const MaterialPrefabs& mat = MaterialFor(info, kMetal);
    Rigidbody2D* rb = Box(o, mat, {1.0f, 0.6f}, Flat({0.25f, 0.55f, 0.35f, 1}, "Pump"));
    auto* p = AddPart<LiquidPump>(o, info, mat, {rb});
    p->liquidIntake = Port(o, "Intake", {-0.5f, 0, -0.02f});
    p->liquidExit = Port(o, "Exit", {0.5f, 0, -0.02f});
    Switch* sw = MountRocker(o, {0, 0, -0.02f}, "Pump");
    p->pumpSwitch = sw;
    p->partSwitches = {sw};
    p->partData->partSettings.push_back(TemplateSwitch(UtilitySettings::kControlSwitch, 0));
}

void BuildLiquidBall(Object& o, const PartBuildInfo& info) {
    const MaterialPrefabs& mat = MaterialFor(info, kPlastic);
    // Built directly rather than through Box, so the drop has a round body and gets no
    // CollisionWaker. The drawn radius repeats the body's 0.1 and has to change with it.
    Rigidbody2D* rb = SolidCircle(o, mat, 0.1f);
    Look(o, PartMeshes::Fan(PartMeshes::RegularPolygon(12, 0.1f)),
         Flat({0.2f, 0.45f, 0.95f, 0.85f}, "Liquid"));
    auto* p = AddPart<LiquidBall>(o, info, mat, {rb});
    p->body = rb;
}

}  // namespace

// Each entry ties a part class to the builder that adds that same class, so the two must be
// changed together. The numbers run from 67 to 74 without repeats.
void RegisterUtilityParts(PartKindRegistry& registry) {
    registry.Add(SinglePartKind<LightPart>(
        "LightPart", 67, BuildLight, "A lamp: switch it on and it lights up what is around it."));
    registry.Add(
        SinglePartKind<SprayPainter>("SprayPainter", 68, BuildSprayPainter,
                                     "Paints every part its spray touches while it is on."));
    registry.Add(SinglePartKind<Platform>("Platform", 69, BuildPlatform,
                                          "A deck whose legs reach down to the ground below it."));
    registry.Add(SinglePartKind<Raft>("Raft", 70, BuildRaft, "Logs lashed together: it floats."));
    registry.Add(
        SinglePartKind<FuelContainer>("FuelContainer", 71, BuildFuelContainer,
                                      "A fuel tank with an inlet and an outlet; set its size."));
    registry.Add(SinglePartKind<FuelConnector>("FuelConnector", 72, BuildFuelConnector,
                                               "A hose with a nozzle at each end."));
    registry.Add(SinglePartKind<LiquidPump>("LiquidPump", 73, BuildLiquidPump,
                                            "A pump with an intake and an exit, and its switch."));
    registry.Add(
        SinglePartKind<LiquidBall>("LiquidBall", 74, BuildLiquidBall, "A drop of liquid."));
}

}  // namespace bw
