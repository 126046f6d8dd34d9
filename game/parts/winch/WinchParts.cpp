#include "game/parts/winch/WinchParts.h"

#include <memory>
#include <tuple>

#include "engine/physics3d/BoxCollider3D.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "game/core/PartKindRegistry.h"
#include "game/core/RopeCord.h"
#include "game/history/CollisionWaker.h"
#include "game/logic/Antenna.h"
#include "game/logic/Switch.h"
#include "game/parts/common/PartBuilding.h"
#include "game/parts/common/PartMeshes.h"
#include "game/parts/winch/Winch.h"
#include "game/parts/winch/WinchSettings.h"
#include "game/records/PartSetting.h"

namespace bw {

namespace {

constexpr int kMetal = 0;
// The drum's housing and the hook, world units. The hook's home is just under the housing,
// within the winch's home reach, so a wound-in winch shows home.
constexpr float kWidth = 1.2f, kHeight = 0.5f, kHook = 0.3f, kHookHome = 0.5f;
static_assert(kHookHome <= Winch::kHomeReach, "a hook at home must read as home");
static_assert(kHookHome - kHook / 2 > kHeight / 2, "the hook must hang clear of the housing");
// Rope length range and speeds, world units and units per second.
constexpr float kMinLength = kHookHome, kMaxLength = 40, kSpeed = 2, kMaxSpeed = 10;

// A round push button with an arrow (down: pay out, up: reel in) and a lamp ring that lights
// while on. A tap's ray hits its box.
Switch* MountButton(Object& o, Vector3 at, bool up, const char* description) {
    constexpr float kSize = 0.3f;
    Object* so = Child(o, description, at);
    so->tag = "Switch";
    auto* ray = so->AddComponent<BoxCollider3D>();
    ray->size = {kSize, kSize, 0.6f};
    auto* sw = so->AddComponent<Switch>();
    sw->indicatorRenderer =
        Look(*so, PartMeshes::Fan(PartMeshes::RegularPolygon(20, kSize * 0.5f)), nullptr);
    sw->materialOff = Flat({0.2f, 0.22f, 0.25f, 1}, "Winch Button Off");
    sw->materialOn = Flat({0.25f, 0.8f, 0.35f, 1}, "Winch Button On");
    sw->materialOn->emissionColor = {0.1f, 0.4f, 0.15f, 1};
    Object* arrow = Child(*so, "Arrow", {0, 0, -0.01f});
    float tip = up ? kSize * 0.3f : -kSize * 0.3f;
    Look(*arrow,
         PartMeshes::Fan({{-kSize * 0.25f, -tip * 0.6f}, {0, tip}, {kSize * 0.25f, -tip * 0.6f}}),
         Flat({0.95f, 0.95f, 0.9f, 1}, "Winch Arrow"));
    sw->description = description;
    sw->SetSwitch(false);
    return sw;
}

// A short mast out of the housing's side (a winch usually hangs under something, so not on
// top) with a lamp that lights while the hook is home.
Antenna* MountHomeAntenna(Object& o, Winch& w) {
    constexpr float kMast = 0.2f;
    Object* a = Child(o, "Antenna", {kWidth / 2, kHeight * 0.15f, -0.02f});
    Object* mast = Child(*a, "Antenna Mast", {kMast / 2, 0, 0});
    Look(*mast, PartMeshes::Box(kMast, 0.035f), Flat({0.25f, 0.25f, 0.28f, 1}, "Antenna Mast"));
    Object* lamp = Child(*a, "Home Lamp", {kMast, 0, -0.01f});
    w.homeLamp = Look(*lamp, PartMeshes::Fan(PartMeshes::RegularPolygon(16, 0.07f)), nullptr);
    w.homeOff = Flat({0.2f, 0.3f, 0.22f, 1}, "Home Lamp Off");
    w.homeOn = Flat({0.3f, 1.0f, 0.4f, 1}, "Home Lamp On");
    w.homeOn->emissionColor = {0.1f, 0.5f, 0.15f, 1};
    w.homeLamp->sharedMaterial = w.homeOff;
    auto* antenna = a->AddComponent<Antenna>();
    antenna->description = "Home";
    antenna->_SignalFor = SignalFor::Switch;
    return antenna;
}

// The hook: its own body under the housing, an eye and a curved hook drawn in steel.
Rigidbody2D* BuildHook(Object& o, const MaterialPrefabs& mat) {
    Object* h = Child(o, "Hook", {0, -kHookHome, 0});
    Rigidbody2D* rb = SolidBox(*h, mat, {kHook, kHook});
    auto steel = Flat({0.55f, 0.56f, 0.6f, 1}, "Hook");
    Look(*h, PartMeshes::Box(kHook * 0.5f, kHook * 0.35f), steel);
    Object* shank = Child(*h, "Hook Shank", {0, -kHook * 0.2f, -0.01f});
    Look(*shank, PartMeshes::Box(kHook * 0.12f, kHook * 0.45f), steel);
    Object* bend = Child(*h, "Hook Bend", {kHook * 0.1f, -kHook * 0.42f, -0.01f});
    Look(*bend, PartMeshes::Box(kHook * 0.32f, kHook * 0.1f), steel);
    Object* point = Child(*h, "Hook Point", {kHook * 0.22f, -kHook * 0.33f, -0.01f});
    Look(*point, PartMeshes::Box(kHook * 0.1f, kHook * 0.25f), steel);
    CollisionWaker::AddTo(*h);
    return rb;
}

void BuildWinch(Object& o, const PartBuildInfo& info) {
    const MaterialPrefabs& mat = MaterialFor(info, kMetal);
    Rigidbody2D* rb = SolidBox(o, mat, {kWidth, kHeight});
    Look(o, PartMeshes::Box(kWidth, kHeight), Flat({0.85f, 0.62f, 0.12f, 1}, "Winch Housing"));
    CollisionWaker::AddTo(o);
    // The drum with rope wound on it.
    Object* drum = Child(o, "Drum", {0, 0, -0.01f});
    Look(*drum, PartMeshes::Fan(PartMeshes::RegularPolygon(24, kHeight * 0.42f)),
         Flat({0.3f, 0.3f, 0.32f, 1}, "Drum"));
    Object* wound = Child(*drum, "Wound Rope", {0, 0, -0.005f});
    Look(*wound, PartMeshes::Fan(PartMeshes::RegularPolygon(24, kHeight * 0.3f)),
         Flat({0.55f, 0.42f, 0.25f, 1}, "Wound Rope"));

    // The rope from the housing's mouth to the hook, patterned like a plain rope.
    Object* rope = Child(o, "Winch Rope", {0, -kHeight / 2, -0.015f});
    auto cord = std::make_shared<Material>(Color{0.55f, 0.42f, 0.25f, 1}, "Winch Rope");
    cord->lit = false;
    cord->mainTexture = RopeCord::Pattern(RopeType::Rope);
    Look(*rope, RopeCord::Strip(0.06f), cord);

    Switch* out = MountButton(o, {-kWidth * 0.33f, 0, -0.02f}, false, "Release");
    Switch* in = MountButton(o, {kWidth * 0.33f, 0, -0.02f}, true, "Retract");
    Rigidbody2D* hook = BuildHook(o, mat);

    auto* p = AddPart<Winch>(o, info, mat, {rb, hook});
    Antenna* home = MountHomeAntenna(o, *p);
    p->hookBody = hook;
    p->ropeMesh = rope;
    p->switchOut = out;
    p->switchIn = in;
    p->partSwitches = {out, in};
    p->partAntennas = {home};
    auto& s = p->partData->partSettings;
    // Each with what an on-screen button for it says.
    for (auto [name, caption, index] : {std::tuple{WinchSettings::kReleaseWinch, "Release", 0},
                                        std::tuple{WinchSettings::kRetractWinch, "Retract", 1}}) {
        s.push_back(TemplateSwitch(name, index));
        s.back()->StringValue = caption;
    }
    s.push_back(TemplateSetting(WinchSettings::kRopeLength, PartSettingType::Float, kMinLength,
                                kMinLength, kMaxLength));
    s.push_back(TemplateSetting(WinchSettings::kReleaseSpeed, PartSettingType::Float, kSpeed, 0,
                                kMaxSpeed));
    s.push_back(TemplateSetting(WinchSettings::kRetractSpeed, PartSettingType::Float, kSpeed, 0,
                                kMaxSpeed));
}

}  // namespace

void RegisterWinchParts(PartKindRegistry& registry) {
    registry.Add(SinglePartKind<Winch>(
        "Winch", 75, BuildWinch,
        "A hook on a rope: Release pays it out, Retract reels it in, both hold it."));
}

}  // namespace bw
