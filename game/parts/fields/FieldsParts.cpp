/*
 * Builds six field parts as trees of objects and registers them as kinds. A builder makes the
 * physics body and its colliders, hangs pictures, trigger areas and buttons on child objects, then
 * adds the part component, stores references to those children on it and appends its template
 * settings. The two beams share one templated builder and differ in outline, colours and settings.
 * The settings are keyed by the names in FieldsSettings, which the parts look up while running, so
 * a setting pushed here and the lookup there must use the same constant.
 */
#include "game/parts/fields/FieldsParts.h"

#include <cmath>
#include <memory>
#include <vector>

#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/physics2d/TargetJoint2D.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "game/core/PartKindRegistry.h"
#include "game/history/CollisionWaker.h"
#include "game/logic/Antenna.h"
#include "game/logic/Switch.h"
#include "game/parts/common/PartBuilding.h"
#include "game/parts/common/PartMeshes.h"
#include "game/parts/fields/AttractionBeam.h"
#include "game/parts/fields/ConveyorBelt.h"
#include "game/parts/fields/ElectroMagnet.h"
#include "game/parts/fields/FieldsSettings.h"
#include "game/parts/fields/GravityBeam.h"
#include "game/parts/fields/HoverPad.h"
#include "game/parts/fields/HoverPoint.h"
#include "game/parts/propulsion/PropulsionBuild.h"
#include "game/parts/switches/SignalMounts.h"
#include "game/records/PartSetting.h"

namespace bw {

namespace {

namespace S = FieldsSettings;

// The same 0 as ElectroMagnet::kPulledMaterial, the material id a magnet looks for; if the
// material list is reordered, both have to follow.
constexpr int kMetal = 0;

// The surface, the outline waker and the solid box of a part's main body.
Rigidbody2D* Box(Object& o, const MaterialPrefabs& mat, Vector2 size,
                 std::shared_ptr<Material> look) {
    // One `size` goes to both the collider and the mesh, so the drawn box and the solid box cannot
    // drift apart.
    Rigidbody2D* rb = SolidBox(o, mat, size);
    Look(o, PartMeshes::Box(size.x, size.y), std::move(look));
    CollisionWaker::AddTo(o);
    return rb;
}

// A see-through look that shines by itself: beams, fields and glows.
std::shared_ptr<Material> Glow(Color c, const char* name, std::shared_ptr<Texture> pattern) {
    auto m = Flat(c, name);
    m->transparent = true;
    // The glow is 40% of the base colour with full alpha: {0.45, 0.7, 1.0} shines as {0.18, 0.28,
    // 0.4}. A null `pattern` is allowed and leaves the look a plain colour, as for the magnet's
    // rings.
    m->emissionColor = {c.r * 0.4f, c.g * 0.4f, c.b * 0.4f, 1};
    m->mainTexture = std::move(pattern);
    return m;
}

// Soft bands across v, `bands` per tile, bright cores fading out: a pattern that visibly
// streams when its offset moves.
std::shared_ptr<Texture> Bands(int bands, float floor) {
    constexpr int kSize = 32;
    Image img(4, kSize);
    for (int y = 0; y < kSize; ++y) {
        // A whole number of cosine turns fits the height, so the last row runs on into the first
        // when the texture repeats or scrolls. That is why `bands` is an integer.
        float v = static_cast<float>(y) / kSize * static_cast<float>(bands) * 6.2831853f;
        // `floor` is the lowest alpha between bands. With one band and a floor of 0.3, row 0 gets
        // 1, row 8 gets 0.65 and row 16 gets 0.3.
        float a = floor + (1 - floor) * (0.5f + 0.5f * std::cos(v));
        for (int x = 0; x < 4; ++x) img.SetPixel(x, y, {1, 1, 1, a});
    }
    return std::make_shared<Texture>(std::move(img));
}

// Dark ridges across u: the belt's surface and the rollers' spokes.
std::shared_ptr<Texture> Ridges() {
    constexpr int kSize = 16;
    Image img(kSize, 4);
    for (int x = 0; x < kSize; ++x) {
        // Four of the sixteen columns are dark, so one tile holds one ridge covering a quarter of
        // its width.
        float k = x < 4 ? 0.45f : 1.f;
        for (int y = 0; y < 4; ++y) img.SetPixel(x, y, {k, k, k, 1});
    }
    auto t = std::make_shared<Texture>(std::move(img));
    // Without linear filtering the ridge keeps a hard edge when these few pixels are stretched
    // over a belt.
    t->filterLinear = false;
    return t;
}

// A ring between two radii as triangles.
std::shared_ptr<Mesh> Ring(float inner, float outer, int n = 40) {
    auto m = std::make_shared<Mesh>();
    // Runs to n inclusive: the last pair of points lies on the first pair but carries u = 1
    // instead of 0. Sharing the first pair would squeeze the whole texture backwards into the
    // closing segment.
    for (int i = 0; i <= n; ++i) {
        float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(n);
        float c = std::cos(a), s = std::sin(a);
        m->vertices.push_back({c * inner, s * inner, 0});
        m->vertices.push_back({c * outer, s * outer, 0});
        m->uv.push_back({static_cast<float>(i) / static_cast<float>(n), 0});
        m->uv.push_back({static_cast<float>(i) / static_cast<float>(n), 1});
    }
    for (int i = 0; i < n; ++i) {
        int a = 2 * i;
        // Even indices are inner points and odd ones outer, so segment i spans the four from 2i to
        // 2i + 3. Segment 0 gives the triangles 0, 1, 2 and 1, 3, 2, both counter-clockwise;
        // swapping the order would flip the normals computed below.
        for (int k : {a, a + 1, a + 2, a + 1, a + 3, a + 2}) m->triangles.push_back(k);
    }
    m->RecalculateNormals();
    m->RecalculateBounds();
    return m;
}

// The start value comes first, then the lower and the upper bound.
std::shared_ptr<PartSetting> Number(const char* name, float value, float min, float max) {
    return TemplateSetting(name, PartSettingType::Float, value, min, max);
}

Switch* Button(Object& o, Vector3 at, const char* description) {
    return PropulsionBuild::MountSwitch(o, at, 0.24f, description);
}

void BuildElectroMagnet(Object& o, const PartBuildInfo& info) {
    const MaterialPrefabs& mat = MaterialFor(info, kMetal);
    Rigidbody2D* rb = Box(o, mat, {1.0f, 0.6f}, Flat({0.55f, 0.12f, 0.1f, 1}, "Magnet Coil"));
    auto copper = Flat({0.85f, 0.5f, 0.2f, 1}, "Magnet Winding");
    for (float x : {-0.3f, -0.1f, 0.1f, 0.3f}) {
        Object* band = Child(o, "Winding", {x, 0, -0.01f});
        Look(*band, PartMeshes::Box(0.07f, 0.6f), copper);
    }
    Object* shoe = Child(o, "Pole", {0, -0.36f, -0.01f});
    Look(*shoe, PartMeshes::Box(1.1f, 0.12f), Flat({0.35f, 0.36f, 0.4f, 1}, "Magnet Pole"));
    // Its reach: a round area the pulled parts are found in.
    Object* reach = Child(o, "Reach", {0, 0, 0});
    auto* area = reach->AddComponent<CircleCollider2D>();
    // The drawn rings end at 3.4 + 0.06 = 3.46 units, so the reach goes a little beyond the
    // picture. A collider counts once it touches this circle, even if its part's centre is still
    // outside.
    area->SetRadius(4);
    area->SetTrigger(true);
    // The field's rings, shown while the coil is live.
    Object* field = Child(o, "Field", {0, 0, 0.05f});
    auto rings = Glow({0.45f, 0.7f, 1.0f, 0.35f}, "Magnet Field", nullptr);
    for (float r : {1.2f, 2.3f, 3.4f}) {
        Object* ring = Child(*field, "Field Ring", {0, 0, 0});
        Look(*ring, Ring(r - 0.06f, r + 0.06f), rings);
    }
    // Hidden to agree with magnetOn, which starts false; the part's fixed step switches the object
    // whenever the two differ.
    field->SetActive(false);
    Switch* sw = Button(o, {0, 0.1f, -0.03f}, "Magnet");
    // The body has to be in this list: the magnet applies the counter-force to its first entry and
    // pulls nothing when the list is empty. The settings below need the part data, so they come
    // after this call.
    auto* p = AddPart<ElectroMagnet>(o, info, mat, {rb});
    p->powerSwitch = sw;
    p->partSwitches = {sw};
    p->fieldTx = field;
    auto& s = p->partData->partSettings;
    s.push_back(TemplateSwitch(S::kControlSwitch, 0));
    // With these defaults a 2 kg part 4 units away is pulled with 2 * 50 / (4 * 1) = 25 newtons.
    s.push_back(Number(S::kPower, 50, 0, 500));
    // Zero is a permitted fall-off; ElectroMagnet::Pull then returns no force instead of dividing
    // by it.
    s.push_back(Number(S::kFallOff, 1, 0, 10));
}

// A beam part: the emitter plate with a lens on top, the beam coming out of the lens (its area,
// shaped by `outline`, one unit long at scale 1, with the effector, and its see-through picture,
// at `rest` scale and out of the world until it grows out) and the switch.
struct BeamLook {
    Color lens, glow;
    const char* name;
    int bands;
    // Zero along the axes in which the beam grows: only y for the gravity column, x and y for the
    // attraction cone.
    Vector3 rest;
};

// P has to offer beamTx, beamMeshRenderer, powerSwitch and the usual part members. The effector
// goes back through a reference because the two beam parts store it under different member names.
// Only the control switch setting is added here; the caller appends the rest after the call.
template <class P, class E>
P* BuildBeam(Object& o, const PartBuildInfo& info, const std::vector<Vector2>& outline,
             const BeamLook& look, E*& effector) {
    const MaterialPrefabs& mat = MaterialFor(info, kMetal);
    Rigidbody2D* rb = Box(o, mat, {1.0f, 0.4f}, Flat({0.25f, 0.26f, 0.3f, 1}, "Beam Emitter"));
    Object* lens = Child(o, "Lens", {0, 0.2f, -0.01f});
    Look(*lens, PartMeshes::Box(0.8f, 0.08f), Flat(look.lens, "Beam Lens"));
    Object* beam = Child(o, "Beam", {0, 0.2f, 0.05f});
    auto* area = beam->AddComponent<PolygonCollider2D>();
    area->SetPoints(outline);
    area->SetTrigger(true);
    // At its resting scale the outline collapses to a line or a point, which is no area to detect
    // bodies in, so the collider starts disabled.
    area->SetEnabled(false);
    effector = beam->AddComponent<E>();
    // The picture is made from the same outline as the trigger area and sits on the same object,
    // so scaling that object keeps what is seen and what acts on bodies together.
    MeshRenderer* picture =
        Look(*beam, PartMeshes::Fan(outline), Glow(look.glow, look.name, Bands(look.bands, 0.3f)));
    beam->transform.SetLocalScale(look.rest);
    Switch* sw = Button(o, {0, 0, -0.03f}, "Beam");
    auto* p = AddPart<P>(o, info, mat, {rb});
    p->beamTx = beam;
    p->beamMeshRenderer = picture;
    p->powerSwitch = sw;
    p->partSwitches = {sw};
    p->partData->partSettings.push_back(TemplateSwitch(S::kControlSwitch, 0));
    return p;
}

void BuildGravityBeam(Object& o, const PartBuildInfo& info) {
    GravityEffector* effector = nullptr;
    // A straight column as wide as the emitter, stretched along y.
    auto* p = BuildBeam<GravityBeam>(
        o, info, {{-0.5f, 0}, {0.5f, 0}, {0.5f, 1}, {-0.5f, 1}},
        {{0.7f, 0.5f, 1.0f, 1}, {0.65f, 0.45f, 1.0f, 0.38f}, "Gravity Beam", 1, {1, 0, 1}},
        effector);
    p->gravityEffector = effector;
    auto& s = p->partData->partSettings;
    // The outline is one unit high, so the beam object's y scale is its length in units: at 8 the
    // column runs from the lens at y = 0.2 up to y = 8.2.
    s.push_back(Number(S::kBeamLength, 8, 1, 50));
    s.push_back(Number(S::kBeamWidth, 1, 0.5f, 5));
    // This is a gravity scale, so the default lets bodies rise with half the acceleration they
    // would normally fall with.
    s.push_back(Number(S::kGravity, -0.5f, -5, 5));
}

void BuildAttractionBeam(Object& o, const PartBuildInfo& info) {
    AttractionBeamEffector* effector = nullptr;
    // A cone widening out of the lens, grown uniformly.
    auto* p = BuildBeam<AttractionBeam>(
        o, info, {{-0.08f, 0}, {0.08f, 0}, {0.4f, 1}, {-0.4f, 1}},
        {{0.4f, 1.0f, 0.6f, 1}, {0.4f, 1.0f, 0.55f, 0.35f}, "Attraction Beam", 3, {0, 0, 1}},
        effector);
    p->attractionBeamEffector = effector;
    auto& s = p->partData->partSettings;
    // The cone scales in width as well as length: at a uniform scale of 6 it is 0.96 units wide at
    // the lens and 4.8 wide at its far end.
    s.push_back(Number(S::kBeamLength, 6, 1, 30));
    s.push_back(Number(S::kForce, 10, 0, 100));
}

void BuildHoverPad(Object& o, const PartBuildInfo& info) {
    const MaterialPrefabs& mat = MaterialFor(info, kMetal);
    Rigidbody2D* rb = Box(o, mat, {1.2f, 0.3f}, Flat({0.3f, 0.32f, 0.38f, 1}, "Hover Pad"));
    Object* jets = Child(o, "Hover Jets", {0, -0.15f, -0.01f});
    Look(*jets, PartMeshes::Box(1.0f, 0.06f), Flat({0.5f, 0.9f, 1.0f, 1}, "Hover Jets"));
    // The glow hangs from the underside, one unit long at scale 1.
    Object* glow = Child(o, "Hover Glow", {0, -0.15f, 0.05f});
    // Added before the glow gets its picture, because the material below takes its first colour
    // from p->beamClose.
    auto* p = AddPart<HoverPad>(o, info, mat, {rb});
    // The outline runs from y = 0 down to y = -1, so HoverPad::ShowBeam can stretch the glow
    // downwards by writing a length into the y scale while the top edge stays at the underside.
    p->beamMeshRenderer =
        Look(*glow, PartMeshes::Fan({{-0.5f, 0}, {-0.3f, -1}, {0.3f, -1}, {0.5f, 0}}),
             Glow(p->beamClose, "Hover Glow", Bands(2, 0.5f)));
    glow->SetActive(false);
    Switch* sw = Button(o, {0, 0, -0.03f}, "Hover");
    p->controlSwitch = sw;
    p->partSwitches = {sw};
    auto& s = p->partData->partSettings;
    s.push_back(TemplateSwitch(S::kControlSwitch, 0));
    s.push_back(Number(S::kHoverForce, 100, 0, 1000));
    s.push_back(Number(S::kHoverDistance, 3, 0, 20));
}

void BuildHoverPoint(Object& o, const PartBuildInfo& info) {
    const MaterialPrefabs& mat = MaterialFor(info, kMetal);
    Rigidbody2D* rb = SolidCircle(o, mat, 0.35f);
    Look(o, PartMeshes::Fan(PartMeshes::RegularPolygon(24, 0.35f)),
         Flat({0.28f, 0.3f, 0.36f, 1}, "Hover Point"));
    CollisionWaker::AddTo(o);
    Object* glow = Child(o, "Hover Glow", {0, 0, 0.05f});
    Look(*glow, Ring(0.4f, 0.6f), Glow({0.5f, 0.9f, 1.0f, 0.45f}, "Hover Point Glow", nullptr));
    glow->SetActive(false);
    auto* joint = o.AddComponent<TargetJoint2D>();
    // The target must be the one the part sets; left automatic, the joint would take it from the
    // object's own position.
    joint->SetAutoConfigureTarget(false);
    joint->SetMaxForce(3000);
    joint->SetFrequency(2);
    // A ratio of 1 is critical damping: the body settles on the target without swinging past it.
    // The force limit above caps how hard the joint can hold a heavy or loaded machine.
    joint->SetDampingRatio(1);
    // An enabled joint would pin the body at once, while the hover point should be free until it
    // is switched on.
    joint->SetEnabled(false);
    Switch* sw = Button(o, {0, 0, -0.03f}, "Hold");
    auto* p = AddPart<HoverPoint>(o, info, mat, {rb});
    p->controlSwitch = sw;
    p->partSwitches = {sw};
    p->targetJoint2D = joint;
    p->glowTx = glow;
    auto& s = p->partData->partSettings;
    s.push_back(TemplateSwitch(S::kControlSwitch, 0));
    s.push_back(TemplateSetting(S::kMoveControl, PartSettingType::Axis2D, 0, -1, 1));
    // Counted per physics step, not per second: at 0.05 and full deflection the held point moves
    // one unit in 20 steps.
    s.push_back(Number(S::kMoveSpeed, 0.05f, 0, 0.5f));
}

void BuildConveyorBelt(Object& o, const PartBuildInfo& info) {
    const MaterialPrefabs& mat = MaterialFor(info, kMetal);
    o.tag = "Part";
    // The root gets a bare body and no solid collider. The deck and rollers below are colliders on
    // child objects, so they can be moved and scaled one by one and still act as a single rigid
    // body.
    auto* rb = o.AddComponent<Rigidbody2D>();
    constexpr float kHeight = 0.4f, kRoller = 0.22f;
    // The frame: the solid deck, one unit long at scale 1.
    Object* center = Child(o, "Frame", {0, 0, -0.01f});
    // Code such as HoverPad's ray reads the tag of the object holding the collider, not of its
    // parent, so each solid child needs the tag itself.
    center->tag = "Part";
    auto* deck = center->AddComponent<BoxCollider2D>();
    deck->SetSize({1, kHeight});
    deck->SetSharedMaterial(mat.PhysicsMaterial);
    deck->SetDensity(mat.Density);
    Look(*center, PartMeshes::Box(1, kHeight * 0.6f), Flat({0.45f, 0.46f, 0.5f, 1}, "Belt Frame"));
    CollisionWaker::AddTo(*center);
    // The belt round it: its top and bottom runs show above and below the frame.
    auto rubber = [] {
        // A new material on each call: the band and the two rollers each own one, so changing the
        // texture offset or scale of one leaves the others alone.
        auto m = Flat({0.18f, 0.18f, 0.2f, 1}, "Belt");
        m->mainTexture = Ridges();
        return m;
    };
    Object* band = Child(o, "Belt", {0, 0, 0});
    // 0.4 + 0.04 equals twice the roller radius of 0.22, so the band is level with the rollers'
    // tops and bottoms. The frame's picture in front is 0.24 high, which leaves 0.1 of the band
    // showing on either side.
    MeshRenderer* middle = Look(*band, PartMeshes::Box(1, kHeight + 0.04f), rubber());
    auto roller = [&](const char* name, float x) {
        Object* r = Child(o, name, {x, 0, 0});
        r->tag = "Part";
        auto* c = r->AddComponent<CircleCollider2D>();
        c->SetRadius(kRoller);
        c->SetSharedMaterial(mat.PhysicsMaterial);
        c->SetDensity(mat.Density);
        MeshRenderer* mr =
            Look(*r, PartMeshes::Fan(PartMeshes::RegularPolygon(24, kRoller)), rubber());
        Object* hub = Child(*r, "Roller Hub", {0, 0, -0.02f});
        Look(*hub, PartMeshes::Fan(PartMeshes::RegularPolygon(12, 0.08f)),
             Flat({0.6f, 0.6f, 0.65f, 1}, "Roller Hub"));
        CollisionWaker::AddTo(*r);
        return std::pair{r, mr};
    };
    // The rollers are centred on the ends of the one-unit deck, at plus and minus half its length.
    auto [left, leftRenderer] = roller("Roller Left", -0.5f);
    auto [right, rightRenderer] = roller("Roller Right", 0.5f);
    // What lies on the top run or hangs under the bottom one.
    auto area = [&](const char* name, float y) {
        Object* a = Child(o, name, {0, y, 0});
        auto* box = a->AddComponent<BoxCollider2D>();
        box->SetSize({1, 0.3f});
        box->SetTrigger(true);
        return a;
    };
    // 0.15 is half the area's height, so it starts exactly at the deck's surface: it covers y =
    // 0.2 to 0.5, and the lower one mirrors that below.
    Object* top = area("Belt Top", kHeight / 2 + 0.15f);
    Object* bottom = area("Belt Bottom", -kHeight / 2 - 0.15f);
    auto* trigger = o.AddComponent<ConveyorBeltTrigger>();
    Switch* swLeft = Button(o, {-0.2f, 0, -0.03f}, "Left");
    Switch* swRight = Button(o, {0.2f, 0, -0.03f}, "Right");
    Antenna* antenna = MountAntenna(o, {0.45f, 0, -0.03f});
    auto* p = AddPart<ConveyorBelt>(o, info, mat, {rb});
    // The trigger exists before the part does, so the two are linked in both directions only now.
    trigger->conveyorBelt = p;
    p->beltTrigger = trigger;
    p->SideLeftTx = left;
    p->SideRightTx = right;
    p->CenterTx = center;
    p->MiddleBeltTx = band;
    p->TriggerTop = top;
    p->TriggerBottom = bottom;
    p->LeftRenderer = leftRenderer;
    p->RightRenderer = rightRenderer;
    p->MiddleRenderer = middle;
    p->powerSwitchLeft = swLeft;
    p->powerSwitchRight = swRight;
    // Left then right, matching the 0 and 1 given to TemplateSwitch below; reorder one and the
    // other has to change too.
    p->partSwitches = {swLeft, swRight};
    p->antenna = antenna;
    p->partAntennas = {antenna};
    auto& s = p->partData->partSettings;
    s.push_back(TemplateSwitch(S::kControlSwitchLeft, 0));
    s.push_back(TemplateSwitch(S::kControlSwitchRight, 1));
    // The deck and the band are built one unit long, so a length in units can serve directly as
    // their x scale.
    s.push_back(Number(S::kBeltLength, 4, 1, 20));
}

}  // namespace

// The type argument of each entry has to be the part class that its builder adds, and each kind
// needs a number of its own.
void RegisterFieldsParts(PartKindRegistry& registry) {
    registry.Add(
        SinglePartKind<ElectroMagnet>("ElectroMagnet", 61, BuildElectroMagnet,
                                      "Switched on, it pulls metal parts near it toward itself."));
    registry.Add(SinglePartKind<GravityBeam>(
        "GravityBeam", 62, BuildGravityBeam,
        "A beam that changes the gravity of what is in it: below zero things rise."));
    registry.Add(SinglePartKind<AttractionBeam>(
        "AttractionBeam", 63, BuildAttractionBeam,
        "A beam that makes things weightless and draws them in toward it."));
    registry.Add(
        SinglePartKind<HoverPad>("HoverPad", 64, BuildHoverPad,
                                 "Floats over ground, water and parts at its hover distance."));
    registry.Add(SinglePartKind<HoverPoint>(
        "HoverPoint", 65, BuildHoverPoint,
        "Holds its place in the air while on; steer it with its move control."));
    registry.Add(SinglePartKind<ConveyorBelt>(
        "ConveyorBelt", 66, BuildConveyorBelt,
        "Carries what lies on it to the left or right; its output is on while it carries."));
}

}  // namespace bw
