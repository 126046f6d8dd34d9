/*
 * Assembles the objects of six part kinds in code and hands their builders to the registry. Each
 * builder keeps one order: the body and main collider, then the look, then child objects for
 * switches, effects and areas, and only then the part, because AddPart returns the pointer on
 * which those children are wired up. Setting templates, where a kind has them, go last into the
 * data the part then holds. The builders fix shapes and starting states; behaviour in play belongs
 * to the part classes that receive the pointers.
 */
#include "game/parts/destructive/DestructiveParts.h"

#include <memory>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics3d/BoxCollider3D.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "game/core/PartKindRegistry.h"
#include "game/history/CollisionWaker.h"
#include "game/logic/Switch.h"
#include "game/parts/common/PartBuilding.h"
#include "game/parts/common/PartMeshes.h"
#include "game/parts/destructive/Bomb.h"
#include "game/parts/destructive/Cannon.h"
#include "game/parts/destructive/Chainsaw.h"
#include "game/parts/destructive/DeCoupler.h"
#include "game/parts/destructive/DestructiveSettings.h"
#include "game/parts/destructive/DestructiveSounds.h"
#include "game/parts/destructive/Duplicator.h"
#include "game/parts/destructive/Incinerator.h"
#include "game/parts/propulsion/PropulsionBuild.h"
#include "game/records/PartSetting.h"

namespace bw {

namespace {

namespace S = DestructiveSettings;

// Material numbers of the material list (MaterialPrefabs).
constexpr int kMetal = 0;

using PropulsionBuild::Body;

// The round switch with its lamp that the pushing parts carry, a little smaller.
Switch* MountSwitch(Object& o, Vector3 at, const char* description) {
    return PropulsionBuild::MountSwitch(o, at, 0.24f, description);
}

// Makes a looping emitter that starts stopped, so its owner decides when it plays; callers adjust
// the returned system afterwards. At 30 particles a second living 0.8 s about 24 are alive at
// once, well under the cap of 60. A caller that raises the rate or the lifetime must keep their
// product below that cap, or the stream will be thinned.
ParticleSystem* Puffs(Object& parent, const char* name, Vector3 at, Color from, Color to) {
    Object* o = Child(parent, name, at);
    auto* ps = o->AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    ps->loop = true;
    ps->startLifetime = 0.8f;
    ps->startSpeed = 1.2f;
    ps->startSize = 0.08f;
    ps->startColor = from;
    ps->endColor = to;
    ps->rateOverTime = 30;
    ps->coneAngle = 40;
    ps->maxParticles = 60;
    ps->Stop();
    return ps;
}

// Shared by the collider, the picture and the heights of the cap and fuse, so a new radius moves
// them together.
constexpr float kBombRadius = 0.4f;

void BuildBomb(Object& o, const PartBuildInfo& info) {
    const MaterialPrefabs& mat = MaterialFor(info, kMetal);
    o.AddComponent<Rigidbody2D>();
    auto* c = o.AddComponent<CircleCollider2D>();
    c->SetRadius(kBombRadius);
    // The picture is a 28-sided polygon inscribed in the round collider, so the bomb rolls as a
    // true circle whatever the number of sides drawn.
    Rigidbody2D* rb = Body(o, mat, c, PartMeshes::Fan(PartMeshes::RegularPolygon(28, kBombRadius)),
                           Flat({0.12f, 0.12f, 0.14f, 1}, "Bomb"));
    // The cap the fuse comes out of, and the fuse: from the cap (its end) up and a little to
    // the side (its start), burning down toward the cap.
    Object* cap = Child(o, "Cap", {0, kBombRadius, -0.01f});
    Look(*cap, PartMeshes::Box(0.18f, 0.1f), Flat({0.35f, 0.35f, 0.38f, 1}, "Bomb Cap"));
    // The fuse's two ends are 0.36 apart (0.4 - 0.04), which is also the height of the fuse mesh
    // below. Change these together, or the spark will not sit on the fuse's tip.
    Object* end = Child(o, "Fuse End", {0, kBombRadius + 0.04f, -0.02f});
    Object* start = Child(o, "Fuse Start", {0, kBombRadius + 0.4f, -0.02f});
    Object* fuse = Child(o, "Fuse", end->transform.localPosition());
    // The mesh has its origin at the cap end and grows upward, so a smaller vertical scale
    // shortens the fuse from its tip and leaves the cap end in place.
    Look(*fuse, PartMeshes::Fan({{-0.025f, 0}, {0.025f, 0}, {0.025f, 0.36f}, {-0.025f, 0.36f}}),
         Flat({0.75f, 0.65f, 0.45f, 1}, "Fuse"));
    // Starts at the fuse's free end. The sparks are its child, so moving this one object carries
    // them along.
    Object* spark = Child(o, "Fuse Point", start->transform.localPosition());
    auto* sparks =
        Puffs(*spark, "Fuse Sparks", {0, 0, -0.01f}, {1.0f, 0.8f, 0.3f, 1}, {0.6f, 0.6f, 0.6f, 0});
    Switch* sw = MountSwitch(o, {0, 0, -0.02f}, "Bomb");
    auto* p = AddPart<Bomb>(o, info, mat, {rb});
    p->fuseStartTx = start;
    p->fuseEndTx = end;
    p->fuseTx = spark;
    p->fuseMeshTx = fuse;
    p->particles = sparks;
    p->bombSwitch = sw;
    // Has to come after Body, which gives the object its renderer.
    p->meshRenderer = o.GetComponent<MeshRenderer>();
    p->partSwitches = {sw};
    // Taken by reference, so the templates land in the part's own data and not in a copy.
    auto& s = p->partData->partSettings;
    s.push_back(TemplateSwitch(S::kControlSwitch, 0));
    s.push_back(TemplateSetting(S::kExplosionRadius, PartSettingType::Float, 1, 0.5f, 4));
    s.push_back(TemplateSetting(S::kExplosionPower, PartSettingType::Float, 500, 0, 5000));
}

void BuildCannon(Object& o, const PartBuildInfo& info) {
    const MaterialPrefabs& mat = MaterialFor(info, kMetal);
    o.AddComponent<Rigidbody2D>();
    // The barrel lies along the right axis; the breech block behind it carries the switch.
    auto* c = o.AddComponent<BoxCollider2D>();
    // Shifted by 0.2, the 1.6 wide box runs from -0.6 to 1.0, the same ends as the barrel mesh set
    // below. Resize one and the other must follow, or the cannon will touch things where it isn't
    // drawn.
    c->SetSize({1.6f, 0.5f});
    c->SetOffset({0.2f, 0});
    // The rectangle given here is centred on the origin and serves only until the shifted mesh
    // replaces it a few lines down.
    Rigidbody2D* rb = Body(o, mat, c, PartMeshes::Fan(PartMeshes::Rectangle(1.6f, 0.5f)),
                           Flat({0.2f, 0.22f, 0.25f, 1}, "Cannon"));
    // The barrel's mesh sits on the collider's offset.
    o.GetComponent<MeshRenderer>()->mesh =
        PartMeshes::Fan({{-0.6f, -0.25f}, {1.0f, -0.25f}, {1.0f, 0.25f}, {-0.6f, 0.25f}});
    Object* muzzle = Child(o, "Muzzle Ring", {1.0f, 0, -0.01f});
    Look(*muzzle, PartMeshes::Box(0.12f, 0.6f), Flat({0.12f, 0.12f, 0.13f, 1}, "Muzzle"));
    // Lies 0.35 beyond the barrel's front end at 1.0, so a round body centred here clears the
    // cannon's own collider as long as its radius is below 0.35.
    Object* exit = Child(o, "Exit", {1.35f, 0, 0});
    Object* flash = Child(o, "Muzzle Flash", {1.2f, 0, -0.05f});
    auto glow = Flat({1.0f, 0.8f, 0.3f, 0.9f}, "Muzzle Flash");
    // The colour's alpha is 0.9, which shows only if the material is drawn as transparent.
    glow->transparent = true;
    Look(*flash, PartMeshes::Fan({{0, -0.3f}, {0.7f, 0}, {0, 0.3f}, {0.2f, 0}}), glow);
    // Starts hidden. The part is given the whole object, so it can show the flash by switching the
    // object on and off.
    flash->SetActive(false);
    Object* puff = Child(o, "Muzzle Smoke", {1.2f, 0, -0.04f});
    puff->transform.SetLocalRotation(Quaternion::Euler({0, 0, -90}));  // out along the barrel
    auto* smoke = Puffs(*puff, "Smoke", {}, {0.7f, 0.7f, 0.7f, 0.8f}, {0.9f, 0.9f, 0.9f, 0});
    // Replaces the defaults from Puffs with larger, faster smoke; the lifetime and rate stay, so
    // the particle count still fits the cap.
    smoke->startSize = 0.2f;
    smoke->startSpeed = 2.5f;
    Switch* sw = MountSwitch(o, {-0.35f, 0, -0.02f}, "Fire");
    auto* p = AddPart<Cannon>(o, info, mat, {rb});
    p->fireSwitch = sw;
    p->exitTx = exit;
    p->muzzleFlash = flash;
    p->smoke = smoke;
    p->shotSound = DestructiveSounds::Player(o, DestructiveSounds::Shot(), 0.9f);
    p->partSwitches = {sw};
    p->partData->partSettings.push_back(TemplateSwitch(S::kControlSwitch, 0));
}

void BuildDeCoupler(Object& o, const PartBuildInfo& info) {
    const MaterialPrefabs& mat = MaterialFor(info, kMetal);
    o.AddComponent<Rigidbody2D>();
    auto* c = o.AddComponent<BoxCollider2D>();
    c->SetSize({0.8f, 0.5f});
    Rigidbody2D* rb =
        Body(o, mat, c, PartMeshes::Box(0.8f, 0.5f), Flat({0.85f, 0.7f, 0.15f, 1}, "Decoupler"));
    // Black and yellow: the band where it comes apart.
    for (float x : {-0.25f, 0.0f, 0.25f}) {
        // Each stripe is as tall as the body and leans by 0.02 from bottom to top. The outer ones
        // reach 0.25 + 0.07 = 0.32 from the middle, inside the body's half width of 0.4.
        Object* stripe = Child(o, "Stripe", {x, 0, -0.01f});
        Look(*stripe,
             PartMeshes::Fan({{-0.05f, -0.25f}, {0.07f, -0.25f}, {0.05f, 0.25f}, {-0.07f, 0.25f}}),
             Flat({0.1f, 0.1f, 0.1f, 1}, "Decoupler Stripe"));
    }
    Switch* sw = MountSwitch(o, {0, 0, -0.02f}, "Release");
    auto* p = AddPart<DeCoupler>(o, info, mat, {rb});
    p->ourSwitch = sw;
    p->partSwitches = {sw};
    p->partData->partSettings.push_back(TemplateSwitch(S::kControlSwitch, 0));
}

void BuildIncinerator(Object& o, const PartBuildInfo& info) {
    const MaterialPrefabs& mat = MaterialFor(info, kMetal);
    constexpr float kW = 2, kH = 0.5f;
    o.AddComponent<Rigidbody2D>();
    auto* c = o.AddComponent<BoxCollider2D>();
    c->SetSize({kW, kH});
    Rigidbody2D* rb =
        Body(o, mat, c, PartMeshes::Box(kW, kH), Flat({0.25f, 0.2f, 0.2f, 1}, "Incinerator"));
    // The embers' centre is at 0.15 and their height is 0.125, so they end at about 0.21, just
    // under the body's top at 0.25.
    Object* grate = Child(o, "Grate", {0, kH * 0.3f, -0.01f});
    Look(*grate, PartMeshes::Box(kW * 0.9f, kH * 0.25f), Flat({1.0f, 0.35f, 0.05f, 1}, "Embers"));
    // The area reaches a little beyond the top and sides, so what lies on it burns.
    Object* burner = Child(o, "Burner", {0, kH * 0.5f, 0});
    auto* area = burner->AddComponent<BoxCollider2D>();
    // Centred on the top edge at 0.25, the area spans heights 0.1 to 0.4, so it stands 0.15 above
    // the surface and 0.05 past each side. Without that margin, things resting on the solid box
    // would barely reach into it.
    area->SetSize({kW + 0.1f, 0.3f});
    // As a trigger it reports touches without pushing, so parts can come to rest on the body
    // underneath.
    area->SetTrigger(true);
    auto* hot = burner->AddComponent<IncineratorArea>();
    auto* heat =
        Puffs(*burner, "Heat", {0, 0, -0.02f}, {1.0f, 0.5f, 0.1f, 0.8f}, {0.3f, 0.3f, 0.3f, 0});
    heat->object()->transform.SetLocalScale({kW * 0.8f, 1, 1});
    heat->coneAngle = 15;
    // Overrides the stopped start from Puffs: this kind has no switch to start its heat.
    heat->playOnAwake = true;
    auto* p = AddPart<Incinerator>(o, info, mat, {rb});
    // The area needs the part to report to, and that pointer exists only once AddPart has run.
    hot->incinerator = p;
    p->heat = heat;
}

void BuildChainsaw(Object& o, const PartBuildInfo& info) {
    const MaterialPrefabs& mat = MaterialFor(info, kMetal);
    o.AddComponent<Rigidbody2D>();
    // The motor housing; the bar sticks out along the right axis.
    auto* c = o.AddComponent<BoxCollider2D>();
    c->SetSize({0.9f, 0.6f});
    Rigidbody2D* rb =
        Body(o, mat, c, PartMeshes::Box(0.9f, 0.6f), Flat({0.95f, 0.45f, 0.1f, 1}, "Chainsaw"));
    // The bar begins at the housing's right edge (0.9 / 2 = 0.45), so its centre is at 0.45 + 0.8
    // = 1.25 and its tip at 2.05. The 0.45 is written by hand and must follow the housing's width.
    constexpr float kBarLength = 1.6f, kBarWidth = 0.3f, kBarX = 0.45f + kBarLength / 2;
    Object* bar = Child(o, "Bar", {kBarX, 0, 0.01f});
    // The bar has a collider but no body of its own, so it moves and collides as a piece of the
    // housing's body.
    auto* barBox = bar->AddComponent<BoxCollider2D>();
    barBox->SetSize({kBarLength, kBarWidth});
    // Body was handed only the housing's box, so the bar's material and density are set here by
    // hand.
    barBox->SetSharedMaterial(mat.PhysicsMaterial);
    barBox->SetDensity(mat.Density);
    Look(*bar, PartMeshes::Box(kBarLength, kBarWidth), Flat({0.6f, 0.62f, 0.66f, 1}, "Saw Bar"));
    CollisionWaker::AddTo(*bar);
    // The chain round the bar: a dark strip whose pattern runs while the saw is on.
    Object* chain = Child(*bar, "Chain", {0, 0, -0.01f});
    auto chainLook = Flat({0.25f, 0.25f, 0.27f, 1}, "Saw Chain");
    MeshRenderer* chainMesh = Look(*chain, PartMeshes::Box(kBarLength + 0.06f, 0.06f), chainLook);
    // Moves the strip from the bar's middle to its upper edge, at 0.3 / 2 = 0.15. It is 0.06
    // longer than the bar and so overhangs each end by 0.03.
    chain->transform.SetLocalPosition({0, kBarWidth / 2, -0.01f});
    // The teeth: a trigger area a little larger than the bar, where what it cuts is met.
    Object* teeth = Child(*bar, "Saw", {0, 0, 0});
    auto* area = teeth->AddComponent<BoxCollider2D>();
    // Extends 0.06 past each end of the bar and 0.07 past each long side. The solid bar stops
    // things at its surface, so the trigger must stick out to meet them.
    area->SetSize({kBarLength + 0.12f, kBarWidth + 0.14f});
    area->SetTrigger(true);
    auto* sawTeeth = teeth->AddComponent<SawTeeth>();
    // Sits on the same object as SawTeeth, so both hear the same trigger events: one passes
    // touches to the saw, the other cuts.
    auto* edge = teeth->AddComponent<BladeEdge>();
    edge->edgeFrom = {-kBarLength / 2, 0};
    edge->edgeTo = {kBarLength / 2, 0};
    // Gives 0.15 + 0.07 = 0.22, half the trigger's height of 0.44. Keep the two in step, so that
    // the edge covers the width in which touches are reported.
    edge->reach = kBarWidth / 2 + 0.07f;
    auto* dirt =
        Puffs(*bar, "Dirt", {0, 0, -0.05f}, {0.45f, 0.33f, 0.2f, 1}, {0.4f, 0.3f, 0.2f, 0});
    dirt->startSpeed = 3;
    dirt->gravityModifier = 0.5f;
    auto* sparks =
        Puffs(*bar, "Sparks", {0, 0, -0.05f}, {1.0f, 0.9f, 0.4f, 1}, {1.0f, 0.4f, 0.1f, 0});
    sparks->startSpeed = 5;
    sparks->startSize = 0.05f;
    sparks->startLifetime = 0.35f;
    sparks->coneAngle = 70;
    // Twice the default rate, but with a life of 0.35 s only about 21 sparks are alive at once, so
    // the cap of 60 still holds.
    sparks->rateOverTime = 60;
    Switch* sw = MountSwitch(o, {-0.1f, 0, -0.02f}, "Saw");
    auto* p = AddPart<Chainsaw>(o, info, mat, {rb});
    sawTeeth->saw = p;
    edge->part = p;
    // The housing's body, since the bar hangs on it and has none itself.
    edge->bladeBody = rb;
    p->powerSwitch = sw;
    p->meshRenderer = chainMesh;
    p->particleDirt = dirt;
    p->particleSparks = sparks;
    p->partSwitches = {sw};
    p->partData->partSettings.push_back(TemplateSwitch(S::kControlSwitch, 0));
}

// A laser: a pivot with a thin red beam along its right axis (or its left, `toLeft`) that is
// stretched to the first solid hit, and a dot where the beam ends.
Object* Laser(Object& o, const char* name, Vector3 at, bool toLeft, Object*& beam, Object*& dot) {
    Object* pivot = Child(o, name, at);
    auto red = Flat({1.0f, 0.1f, 0.1f, 0.85f}, "Laser");
    red->transparent = true;
    // The beam mesh is one unit long, so its horizontal scale is its length in units. A
    // left-pointing beam has its mesh built toward -1, which lets the same positive scale stretch
    // either kind.
    beam = Child(*pivot, "Beam", {0, 0, -0.05f});
    float s = toLeft ? -1.f : 1.f;
    Look(*beam, PartMeshes::Fan({{0, -0.02f}, {s, -0.02f}, {s, 0.02f}, {0, 0.02f}}), red);
    // A sibling of the beam, not its child: as a child it would be stretched along with it.
    dot = Child(*pivot, "Laser Point", {0, 0, -0.06f});
    Look(*dot, PartMeshes::Fan(PartMeshes::RegularPolygon(10, 0.07f)),
         Flat({1.0f, 0.3f, 0.3f, 1}, "Laser Point"));
    Object* head = Child(*pivot, "Laser Head", {0, 0, -0.02f});
    Look(*head, PartMeshes::Fan(PartMeshes::RegularPolygon(12, 0.12f)),
         Flat({0.15f, 0.15f, 0.18f, 1}, "Laser Head"));
    return pivot;
}

void BuildDuplicator(Object& o, const PartBuildInfo& info) {
    const MaterialPrefabs& mat = MaterialFor(info, kMetal);
    // A base under the input (left) and the output (right); each area 2.5 wide and 2.2 tall,
    // its lasers at the input's top corners, so that two quarter sweeps of 3 cover it.
    constexpr float kW = 7.8f, kH = 0.5f, kArea = 2.5f, kTall = 2.2f, kMid = 2.5f;
    o.AddComponent<Rigidbody2D>();
    auto* c = o.AddComponent<BoxCollider2D>();
    c->SetSize({kW, kH});
    Rigidbody2D* rb =
        Body(o, mat, c, PartMeshes::Box(kW, kH), Flat({0.22f, 0.25f, 0.32f, 1}, "Duplicator"));
    // The lasers' height, 0.25 + 2.2 = 2.45. The floor point hardest to reach is midway between
    // them, 1.25 across and 2.2 down, about 2.53 away and so within a sweep of 3.
    const float top = kH / 2 + kTall;
    auto post = Flat({0.35f, 0.38f, 0.45f, 1}, "Duplicator Post");
    auto pad = Flat({0.3f, 0.75f, 0.95f, 1}, "Duplicator Pad");
    // The input spans -3.75 to -1.25 and the output 1.25 to 3.75, both inside the base's half
    // width of 3.9. Posts and pads are given a look but no collider here, so they don't stand in
    // the way of what is put in.
    for (float side : {-1.f, 1.f}) {
        float cx = side * kMid;
        for (float dx : {-kArea / 2, kArea / 2}) {
            Object* p = Child(o, "Post", {cx + dx, kH / 2 + kTall / 2, 0.05f});
            Look(*p, PartMeshes::Box(0.12f, kTall), post);
        }
        Object* strip =
            Child(o, side < 0 ? "Input Pad" : "Output Pad", {cx, kH / 2 - 0.03f, -0.01f});
        Look(*strip, PartMeshes::Box(kArea, 0.06f), pad);
    }
    // Only the offset between the two centres matters to the copying: 5 to the right at equal
    // height, in the machine's own frame.
    Object* in = Child(o, "Input Center", {-kMid, kH / 2 + kTall / 2, 0});
    Object* out = Child(o, "Output Center", {kMid, kH / 2 + kTall / 2, 0});
    Object *beamL = nullptr, *dotL = nullptr, *beamR = nullptr, *dotR = nullptr;
    // Both lasers stand over the input: this one at its left corner with the beam to the right,
    // the next at its right corner with the beam to the left.
    Object* left = Laser(o, "Laser Left", {-kMid - kArea / 2, top, -0.03f}, false, beamL, dotL);
    Object* right = Laser(o, "Laser Right", {-kMid + kArea / 2, top, -0.03f}, true, beamR, dotR);
    Switch* sw = MountSwitch(o, {0, 0, -0.02f}, "Scan");
    auto* p = AddPart<Duplicator>(o, info, mat, {rb});
    p->laserTxLeft = left;
    p->laserTxRight = right;
    p->laserMeshLeft = beamL;
    p->laserMeshRight = beamR;
    p->laserPointLeft = dotL;
    p->laserPointRight = dotR;
    p->inputCenter = in;
    p->outputCenter = out;
    p->duplicateSwitch = sw;
    p->partSwitches = {sw};
    // Beams and dots are hidden until a scan, while the laser heads stay visible.
    for (Object* l : {beamL, dotL, beamR, dotR}) l->SetActive(false);
    auto& s = p->partData->partSettings;
    s.push_back(TemplateSwitch(S::kControlSwitch, 0));
    s.push_back(TemplateSetting(S::kCameraShouldFollowClone, PartSettingType::Boolean, 0, 0, 1));
    s.push_back(TemplateSetting(S::kDestroyOriginal, PartSettingType::Boolean, 0, 0, 1));
}

}  // namespace

// Ties each name and number to a builder. The type argument must be the class which that builder
// passes to AddPart, as with Bomb and BuildBomb.
void RegisterDestructiveParts(PartKindRegistry& registry) {
    registry.Add(SinglePartKind<Bomb>(
        "Bomb", 55, BuildBomb,
        "A bomb: switch it on or set it alight and it blows up four seconds later."));
    registry.Add(SinglePartKind<Cannon>("Cannon", 56, BuildCannon,
                                        "Fires a cannon ball each time its switch is pressed."));
    registry.Add(SinglePartKind<DeCoupler>("DeCoupler", 57, BuildDeCoupler,
                                           "Lets go of everything joined to it when switched on."));
    registry.Add(SinglePartKind<Incinerator>("Incinerator", 58, BuildIncinerator,
                                             "Destroys every part that touches its grate."));
    registry.Add(SinglePartKind<Chainsaw>(
        "Chainsaw", 59, BuildChainsaw,
        "A chainsaw: its bar cuts ropes and pops balloons; switched on, its chain runs."));
    registry.Add(SinglePartKind<Duplicator>(
        "Duplicator", 60, BuildDuplicator,
        "Switch it on and its lasers scan its input; copies of what they find appear at its "
        "output."));
}

}  // namespace bw
