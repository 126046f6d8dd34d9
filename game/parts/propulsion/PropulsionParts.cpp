/*
 * Builds the thrusters, balloons, ballast, wing and propeller from code and registers each under
 * its library numbers. The builders follow one order: rigid body and collider, then `Body` for
 * surface and mesh, then the decorations and switches, then `AddPart`, and last the default
 * settings, which go into the record that `AddPart` leaves on the part. Kinds that come in several
 * sizes take their measures from a table, and `Kind` picks the row by the requested number.
 * Registration only stores the builders; objects are made when one is called.
 */
#include "game/parts/propulsion/PropulsionParts.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/math/Quaternion.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/physics3d/BoxCollider3D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "game/core/PartKindRegistry.h"
#include "game/core/PartSettingNames.h"
#include "game/history/CollisionWaker.h"
#include "game/logic/Switch.h"
#include "game/parts/common/PartBuilding.h"
#include "game/parts/common/PartMeshes.h"
#include "game/parts/propulsion/Ballast.h"
#include "game/parts/propulsion/Balloon.h"
#include "game/parts/propulsion/DriveParts.h"
#include "game/parts/propulsion/Propeller.h"
#include "game/parts/propulsion/PropulsionBuild.h"
#include "game/parts/propulsion/PropulsionSettings.h"
#include "game/parts/propulsion/PropulsionSounds.h"
#include "game/parts/propulsion/Thruster.h"
#include "game/parts/propulsion/Wing.h"
#include "game/records/PartSetting.h"

namespace bw {

namespace {

using namespace PropulsionBuild;

// Material numbers of the material list (MaterialPrefabs).
constexpr int kMetal = 0, kWood = 1, kPlastic = 5;

// Sizes, world units, and default strengths, force units.
struct ThrusterSize {
    // The library number, matched against the requested one when the part is built.
    int index;
    float width, height, force, maxForce;
};
// The second thruster is twice as wide and twice as high, so it has four times the area, and its
// default and largest force are four times as great too.
constexpr ThrusterSize kThrusters[] = {{29, 0.5f, 1.0f, 40, 100}, {90, 1.0f, 2.0f, 160, 400}};

struct BalloonSize {
    int index;
    float radius, force;
};
// Force follows area here as well: double the radius, four times the lift.
constexpr BalloonSize kBalloons[] = {{34, 0.5f, 20}, {89, 1.0f, 80}};

constexpr float kBallastSize = 1.0f, kBallastBuoyancy = 25;
constexpr float kWingLength = 3.0f, kWingThickness = 0.25f;

void BuildThruster(Object& o, const PartBuildInfo& info, const ThrusterSize& t) {
    const MaterialPrefabs& mat = MaterialFor(info, kMetal);
    // Must come before `Body`, which fetches this component from the object and returns it for
    // `AddPart`.
    o.AddComponent<Rigidbody2D>();
    auto* box = o.AddComponent<BoxCollider2D>();
    box->SetSize({t.width, t.height});
    Rigidbody2D* rb = Body(o, mat, box, PartMeshes::Box(t.width, t.height), mat.Material);
    // The nozzle, and the flame below it: a tongue whose pivot is the nozzle's mouth, so it
    // grows downward.
    Object* nozzle = Child(o, "Nozzle", {0, -t.height / 2, -0.01f});
    Look(*nozzle,
         PartMeshes::Fan({{-t.width * 0.3f, 0},
                          {-t.width * 0.45f, -t.height * 0.15f},
                          {t.width * 0.45f, -t.height * 0.15f},
                          {t.width * 0.3f, 0}}),
         Flat({0.22f, 0.22f, 0.25f, 1}, "Nozzle"));
    // The nozzle starts at half the height below the centre and is 0.15 of the height long, so its
    // mouth lies at 0.65. For the small thruster that is 0.5 + 0.15 = 0.65 units down.
    Object* flame = Child(o, "Flame", {0, -t.height * 0.65f, 0.01f});
    Look(*flame,
         PartMeshes::Fan({{-t.width * 0.4f, 0}, {0, -t.height * 1.2f}, {t.width * 0.4f, 0}}),
         Flat({1.0f, 0.6f, 0.15f, 0.85f}, "Flame"));
    Object* core = Child(*flame, "Flame Core", {0, 0, -0.005f});
    Look(*core, PartMeshes::Fan({{-t.width * 0.2f, 0}, {0, -t.height * 0.6f}, {t.width * 0.2f, 0}}),
         Flat({1.0f, 0.95f, 0.7f, 0.9f}, "Flame Core"));
    // Starts unlit: zero scale and inactive, until the thruster drives it through `flameObj`.
    flame->transform.SetLocalScale({0, 0, 0});
    flame->SetActive(false);
    Switch* sw = MountSwitch(o, {0, t.height * 0.2f, -0.02f}, t.width * 0.6f);
    auto* p = AddPart<Thruster>(o, info, mat, {rb});
    p->powerSwitch = sw;
    p->flameObj = flame;
    // Starts a tenth of the height below the nozzle's mouth, and at a depth of 0.02 against the
    // flame's 0.01, so the two do not share a plane.
    p->smoke = Smoke(o, {0, -t.height * 0.75f, 0.02f}, t.width * 0.45f);
    p->sound = SoundLoop(o, PropulsionSounds::Roar());
    p->partSwitches = {sw};
    auto& s = p->partData->partSettings;
    // Index 0 refers to the only entry of `partSwitches` above; the two must stay in step.
    s.push_back(SwitchSetting(PropulsionSettings::kControlSwitch, 0));
    s.push_back(
        Setting(PropulsionSettings::kThrustForce, PartSettingType::Float, t.force, 0, t.maxForce));
    // Scale 1 is the size built here; the player's range runs from a quarter to five times that.
    s.push_back(Setting(PartSettingNames::kSetScale, PartSettingType::Scaler, 1, 0.25f, 5));
}

void BuildBalloon(Object& o, const PartBuildInfo& info, const BalloonSize& b) {
    const MaterialPrefabs& mat = MaterialFor(info, kPlastic);
    o.AddComponent<Rigidbody2D>();
    auto* circle = o.AddComponent<CircleCollider2D>();
    circle->SetRadius(b.radius);
    // Its own material: the balloon is given a colour of its own when it starts.
    auto skin = std::make_shared<Material>(Color{0.9f, 0.2f, 0.2f, 1}, "Balloon");
    // `skin` goes to this one body only, so recolouring it leaves other balloons as they are.
    Rigidbody2D* rb =
        Body(o, mat, circle, PartMeshes::Fan(PartMeshes::RegularPolygon(40, b.radius)), skin);
    // A shine and the knot with its string.
    Object* shine = Child(o, "Shine", {-b.radius * 0.35f, b.radius * 0.35f, -0.01f});
    Look(*shine, PartMeshes::Fan(PartMeshes::RegularPolygon(12, b.radius * 0.15f)),
         Flat({1, 1, 1, 0.6f}, "Shine"));
    Object* knot = Child(o, "Knot", {0, -b.radius, -0.01f});
    Look(*knot, PartMeshes::Fan(PartMeshes::RegularPolygon(3, b.radius * 0.12f)),
         Flat({0.5f, 0.1f, 0.1f, 1}, "Knot"));
    auto* string = knot->AddComponent<LineRenderer>();
    // The points below are local to the knot, so the string moves and turns with the balloon.
    string->useWorldSpace = false;
    string->SetWidth(0.02f);
    string->sharedMaterial = Flat({0.85f, 0.85f, 0.85f, 1}, "String");
    // Three points give the string a slight bend. For radius 0.5 it ends 0.6 below the knot, which
    // is 1.1 below the balloon's centre.
    string->SetPositions({{0, 0, 0}, {0.05f, -b.radius * 0.6f, 0}, {0, -b.radius * 1.2f, 0}});
    auto* p = AddPart<Balloon>(o, info, mat, {rb});
    // The limit is five times the default: 100 for the small balloon, 400 for the large one.
    p->partData->partSettings.push_back(Setting(PropulsionSettings::kBalloonForce,
                                                PartSettingType::Float, b.force, 0, b.force * 5));
}

void BuildBallast(Object& o, const PartBuildInfo& info) {
    const MaterialPrefabs& mat = MaterialFor(info, kWood);
    o.AddComponent<Rigidbody2D>();
    auto* box = o.AddComponent<BoxCollider2D>();
    box->SetSize({kBallastSize, kBallastSize});
    Rigidbody2D* rb = Body(o, mat, box, PartMeshes::Box(kBallastSize, kBallastSize * 0.8f),
                           Flat({0.95f, 0.55f, 0.1f, 1}, "Ballast"));
    // White bands: a float, not a crate.
    for (float y : {-0.25f, 0.25f}) {
        // The bands are centred 0.25 above and below the middle and are 0.12 high, so they cover
        // 0.19 to 0.31 on each side and stay inside the body's edge at 0.4.
        Object* band = Child(o, "Band", {0, y * kBallastSize, -0.01f});
        Look(*band, PartMeshes::Box(kBallastSize, kBallastSize * 0.12f),
             Flat({0.95f, 0.95f, 0.95f, 1}, "Band"));
    }
    auto* p = AddPart<Ballast>(o, info, mat, {rb});
    p->partData->partSettings.push_back(
        Setting(PropulsionSettings::kBuoyancy, PartSettingType::Float, kBallastBuoyancy, 0, 200));
}

// An aerofoil: round leading edge at +x, thin trailing edge at −x.
std::vector<Vector2> WingOutline() {
    // With a half length of 1.5 and a thickness of 0.25, the nose is at (1.5, 0), the top rises to
    // 0.15 and the underside drops only to 0.075, so the upper side is the fuller one. The points
    // run counterclockwise and the shape is convex; keep both when changing it, as the collider
    // and the fan mesh are both made from this list.
    const float l = kWingLength / 2, t = kWingThickness;
    return {{l, 0},           {l * 0.9f, t * 0.5f},  {l * 0.5f, t * 0.6f}, {-l, t * 0.1f},
            {-l, -t * 0.05f}, {l * 0.5f, -t * 0.3f}, {l * 0.9f, -t * 0.3f}};
}

void BuildWing(Object& o, const PartBuildInfo& info) {
    const MaterialPrefabs& mat = MaterialFor(info, kWood);
    o.AddComponent<Rigidbody2D>();
    auto* poly = o.AddComponent<PolygonCollider2D>();
    poly->SetPoints(WingOutline());
    // Its own copy: the wing sets the pattern's scale to its size.
    auto look = mat.Material ? std::make_shared<Material>(*mat.Material)
                             : std::make_shared<Material>(Color::white(), "Wing");
    // Mesh and collider take the same outline, so what is seen is what collides.
    Rigidbody2D* rb = Body(o, mat, poly, PartMeshes::Fan(WingOutline()), look);
    auto* p = AddPart<Wing>(o, info, mat, {rb});
    p->partData->partSettings.push_back(
        Setting(PartSettingNames::kSetScale, PartSettingType::Scaler, 1, 0.25f, 5));
}

// The default is half the maximum, so a new propeller turns its blades at half their full rate.
constexpr float kPropellerHub = 0.5f, kPropellerSpan = 2.4f, kPropellerPower = 20,
                kPropellerMaxPower = 40;

// A hub with two blades; the blades turn about the hub's long axis, so seen from the side they
// sweep and narrow as a spinning propeller does.
void BuildPropeller(Object& o, const PartBuildInfo& info) {
    const MaterialPrefabs& mat = MaterialFor(info, kWood);
    o.AddComponent<Rigidbody2D>();
    auto* box = o.AddComponent<BoxCollider2D>();
    box->SetSize({kPropellerHub, kPropellerHub});
    // A copy, because the propeller writes the texture scale into its material when it is sized;
    // with a shared one, resizing one propeller would change the pattern on others. Without a
    // prefab material a plain white one stands in.
    auto look = mat.Material ? std::make_shared<Material>(*mat.Material)
                             : std::make_shared<Material>(Color::white(), "Propeller");
    Rigidbody2D* rb = Body(o, mat, box, PartMeshes::Box(kPropellerHub, kPropellerHub), look);
    // The group's origin lies on the hub's long axis, 0.05 above its top edge. The propeller
    // rotates this object about its own y axis, so blades and spinner turn together.
    Object* blades = Child(o, "Blades", {0, kPropellerHub / 2 + 0.05f, -0.02f});
    auto bladeLook = Flat({0.55f, 0.35f, 0.2f, 1}, "Blade");
    for (float side : {-1.f, 1.f}) {
        // Each blade is 1.2 long and centred 0.6 from the axis, so the two meet in the middle and
        // span 2.4 in all.
        Object* blade = Child(*blades, "Blade", {side * kPropellerSpan / 4, 0, 0});
        Look(*blade, PartMeshes::Box(kPropellerSpan / 2, 0.12f), bladeLook);
    }
    Object* cap = Child(*blades, "Spinner", {0, 0, -0.01f});
    Look(*cap, PartMeshes::Fan(PartMeshes::RegularPolygon(16, 0.1f)),
         Flat({0.2f, 0.2f, 0.22f, 1}, "Spinner"));
    // The buttons sit 0.11 to either side with a radius of 0.1, which leaves a gap of 0.02 between
    // them and keeps both within the hub's half width of 0.25.
    Switch* up = MountSwitch(o, {-kPropellerHub * 0.22f, -0.05f, -0.02f}, 0.2f, "Forward");
    Switch* down = MountSwitch(o, {kPropellerHub * 0.22f, -0.05f, -0.02f}, 0.2f, "Reverse");
    auto* p = AddPart<Propeller>(o, info, mat, {rb});
    p->bladesTx = blades;
    p->powerSwitchUp = up;
    p->powerSwitchDown = down;
    // The order matters: the switch settings below refer to these by index, 0 for forward and 1
    // for reverse.
    p->partSwitches = {up, down};
    auto& s = p->partData->partSettings;
    s.push_back(SwitchSetting(PropulsionSettings::kControlSwitchForward, 0));
    s.push_back(SwitchSetting(PropulsionSettings::kControlSwitchReverse, 1));
    // The qualified name is the setting's key; the bare `kPropellerPower` is this builder's
    // default of 20.
    s.push_back(Setting(PropulsionSettings::kPropellerPower, PartSettingType::Float,
                        kPropellerPower, 0, kPropellerMaxPower));
    s.push_back(Setting(PartSettingNames::kSetScale, PartSettingType::Scaler, 1, 0.25f, 5));
}

// Makes one kind out of a table of sizes: every row's number is listed, and the builder finds its
// row again by that number.
template <class Table, class Build, class Reads>
PartKind Kind(const char* kind, const Table& table, Build build, const Reads& reads,
              const char* description) {
    PartKind k;
    k.kind = kind;
    for (const auto& t : table) k.numbers.push_back(t.index);
    k.settingsRead.assign(reads.begin(), reads.end());
    // The table is captured by reference, so it must outlive the registry entry; the tables passed
    // here are constants at namespace scope. `build` is copied.
    k.build = [&table, build](Object& o, const PartBuildInfo& info) {
        // The first matching row wins, so numbers must be unique within a table. A number with no
        // row builds nothing.
        for (const auto& t : table)
            if (t.index == info.index) return build(o, info, t);
    };
    k.description = description;
    return k;
}

}  // namespace

// Kinds with one library number go through `SinglePartKind`, which takes the number directly;
// thrusters and balloons have two each and go through `Kind` with their table and the list of
// settings they read. A new size needs only a new row in its table.
void RegisterPropulsionParts(PartKindRegistry& registry) {
    RegisterDriveParts(registry);
    registry.Add(SinglePartKind<Propeller>(
        "Propeller", 28, BuildPropeller,
        "Pulls along its blades' axis with the air, forward or back by its switches."));
    registry.Add(Kind("Thruster", kThrusters, BuildThruster, Thruster::kSettingsRead,
                      "Pushes along its nose while its switch is on."));
    registry.Add(Kind("Balloon", kBalloons, BuildBalloon, Balloon::kSettingsRead,
                      "Lifts with the air around it; bursts high up where the air grows thin."));
    registry.Add(SinglePartKind<Ballast>("Ballast", 35, BuildBallast,
                                         "Floats: pushes up while under water."));
    registry.Add(SinglePartKind<Wing>(
        "Wing", 37, BuildWing, "Lifts when it meets the air at an angle; the faster, the more."));
}

}  // namespace bw
