/*
 * Describes beams, blocks, shapes and wheels as constant tables of library number, material and
 * geometry, and registers a builder for each table. When a part is built, its number is looked up
 * in the table and the geometry goes to the table's build function. That function has Body add the
 * physics, collider and surface, then adds the part component, with decorations or size settings
 * where the kind has them. A new part of an existing kind therefore needs only a table row.
 */
#include "game/parts/simple/SimpleParts.h"

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "game/core/PartKindRegistry.h"
#include "game/core/PartSettingNames.h"
#include "game/history/CollisionWaker.h"
#include "game/parts/common/PartBuilding.h"
#include "game/parts/common/PartMeshes.h"
#include "game/parts/simple/DynamicCube.h"
#include "game/parts/simple/Shape.h"
#include "game/parts/simple/SimpleSettings.h"

namespace bw {

namespace {

// Material numbers of the material list (MaterialPrefabs): metal first, magnets attract it.
constexpr int kMetal = 0, kWood = 1, kRubber = 2, kStone = 3, kIce = 4;

enum class Outline { Box, Circle, Triangle, Pentagon, Hexagon };

// The size of a simple part, world units: length along x, thickness along y (diameters for
// round outlines).
struct Geometry {
    // A material number from the list above; the builders pass it to MaterialFor together with the
    // build info.
    int material;
    float length, thickness;
    Outline outline;
};

struct Numbered {
    int index;
    Geometry geometry;
};

// Beams differ only in material and length, the thickness being 0.5 throughout: Beam(0, kMetal, 4)
// is 4 by 0.5.
constexpr Numbered Beam(int i, int mat, float length) {
    return {i, {mat, length, 0.5f, Outline::Box}};
}
constexpr Numbered Block(int i, int mat) { return {i, {mat, 1, 1, Outline::Box}}; }
// Length and thickness are both the size, so a round outline of size 1 has a radius of 0.5.
constexpr Numbered Shp(int i, int mat, Outline o, float size) { return {i, {mat, size, size, o}}; }
constexpr Numbered Wheel(int i, int mat, float d) { return {i, {mat, d, d, Outline::Circle}}; }

constexpr Numbered kBeams[] = {Beam(0, kMetal, 4), Beam(1, kWood, 4),  Beam(2, kMetal, 2),
                               Beam(3, kWood, 2),  Beam(4, kMetal, 8), Beam(5, kWood, 8),
                               Beam(6, kStone, 4), Beam(7, kIce, 4),   Beam(8, kRubber, 4)};
constexpr Numbered kBlocks[] = {Block(9, kMetal), Block(10, kWood), Block(11, kStone),
                                Block(12, kIce)};
constexpr Numbered kShapes[] = {
    Shp(13, kRubber, Outline::Circle, 1), Shp(14, kWood, Outline::Box, 1),
    Shp(15, kMetal, Outline::Triangle, 1), Shp(16, kMetal, Outline::Hexagon, 1),
    Shp(17, kMetal, Outline::Circle, 1), Shp(87, kMetal, Outline::Pentagon, 1),
    Shp(88, kStone, Outline::Circle, 1),
    // The cannon's projectile: made by the cannon, never offered.
    Shp(91, kMetal, Outline::Circle, 0.5f)};
constexpr Numbered kWheels[] = {Wheel(18, kRubber, 1), Wheel(19, kRubber, 2), Wheel(20, kRubber, 3),
                                Wheel(21, kRubber, 5), Wheel(22, kMetal, 2),  Wheel(23, kWood, 2)};

// Makes a numeric setting with its limits. The limits are only stored: the value is not clamped
// here.
std::shared_ptr<PartSetting> Scaler(const char* name, float value, float min, float max) {
    auto s = std::make_shared<PartSetting>();
    s->SettingName = name;
    s->PartSettingType = PartSettingType::Scaler;
    s->Value = value;
    s->Min = min;
    s->Max = max;
    return s;
}

// Gives the points used for the surface and, for triangles, pentagons and hexagons, for the
// collider too. Only the box uses the thickness; the others take half the length as radius.
std::vector<Vector2> OutlineOf(const Geometry& g) {
    float r = g.length / 2;
    switch (g.outline) {
        case Outline::Circle:
            return PartMeshes::RegularPolygon(40, r);
        case Outline::Triangle:
            return PartMeshes::RegularPolygon(3, r);
        case Outline::Pentagon:
            return PartMeshes::RegularPolygon(5, r);
        case Outline::Hexagon:
            return PartMeshes::RegularPolygon(6, r);
        case Outline::Box:
            break;
    }
    return PartMeshes::Rectangle(g.length, g.thickness);
}

// The surface, collider and outline every simple part has; returns the body.
Rigidbody2D* Body(Object& o, const Geometry& g, const MaterialPrefabs& mat) {
    o.tag = "Part";
    auto* rb = o.AddComponent<Rigidbody2D>();
    std::vector<Vector2> outline = OutlineOf(g);
    Collider2D* c = nullptr;
    // Circles and boxes get their own collider types instead of the points, so a wheel rolls on a
    // true circle although its surface has 40 corners.
    if (g.outline == Outline::Circle) {
        auto* cc = o.AddComponent<CircleCollider2D>();
        cc->SetRadius(g.length / 2);
        c = cc;
    } else if (g.outline == Outline::Box) {
        auto* bc = o.AddComponent<BoxCollider2D>();
        bc->SetSize({g.length, g.thickness});
        c = bc;
    } else {
        auto* pc = o.AddComponent<PolygonCollider2D>();
        pc->SetPoints(outline);
        c = pc;
    }
    // Friction surface, density and look all come from the same material entry, so they must be
    // set together to stay matched.
    c->SetSharedMaterial(mat.PhysicsMaterial);
    c->SetDensity(mat.Density);
    auto* mr = o.AddComponent<MeshRenderer>();
    mr->mesh = PartMeshes::Fan(outline);
    mr->sharedMaterial = mat.Material;
    CollisionWaker::AddTo(o);
    return rb;
}

// A small dark disc in front of the surface: bolt heads and wheel hubs.
void Disc(Object& parent, Vector2 at, float radius, std::shared_ptr<Material> look,
          const char* name) {
    // A child object, so the disc moves and turns with its part. It has no collider or body and
    // leaves the physics alone.
    Object* d = parent.scene()->CreateObject(name, &parent);
    d->transform.SetLocalPosition({at.x, at.y, -0.005f});
    auto* mr = d->AddComponent<MeshRenderer>();
    mr->mesh = PartMeshes::Fan(PartMeshes::RegularPolygon(20, radius));
    mr->sharedMaterial = std::move(look);
}

void BuildBeam(Object& o, const PartBuildInfo& info, const Geometry& g) {
    const MaterialPrefabs& mat = MaterialFor(info, g.material);
    Rigidbody2D* rb = Body(o, g, mat);
    auto bolt = Flat({0.2f, 0.2f, 0.22f, 1}, "Bolt");
    float inset = g.length / 2 - g.thickness / 2;
    // The outer bolts sit half a thickness from the ends. A beam 4 long and 0.5 thick has an inset
    // of 2 - 0.25 = 1.75 and a step of max(1, 1.75) = 1.75, giving bolts at -1.75, 0 and 1.75. The
    // small tolerance keeps the last bolt when rounding in the repeated addition carries x
    // slightly past the inset.
    for (float x = -inset; x <= inset + 1e-3f; x += std::max(g.thickness * 2, inset))
        Disc(o, {x, 0}, g.thickness * 0.14f, bolt, "Bolt");
    AddPart<Part>(o, info, mat, {rb});
}

void BuildBlock(Object& o, const PartBuildInfo& info, const Geometry& g) {
    const MaterialPrefabs& mat = MaterialFor(info, g.material);
    Rigidbody2D* rb = Body(o, g, mat);
    auto* p = AddPart<DynamicCube>(o, info, mat, {rb});
    // The names must be the constants DynamicCube::SetSize looks up. All three start at 1, which
    // keeps the template's size.
    p->partData->partSettings.push_back(Scaler(SimpleSettings::kLength, 1, 0.25f, 10));
    p->partData->partSettings.push_back(Scaler(SimpleSettings::kThickness, 1, 0.25f, 10));
    p->partData->partSettings.push_back(Scaler(SimpleSettings::kWidth, 1, 0.25f, 4));
    // SetSize and OnPartStart skip the texture when this is null, so without it the block would
    // still scale but its texture would not follow.
    p->meshRenderer = o.GetComponent<MeshRenderer>();
}

void BuildShape(Object& o, const PartBuildInfo& info, const Geometry& g) {
    const MaterialPrefabs& mat = MaterialFor(info, g.material);
    Rigidbody2D* rb = Body(o, g, mat);
    auto* p = AddPart<Shape>(o, info, mat, {rb});
    // Starts at 1, where Shape::SetSize keeps the template's size.
    p->partData->partSettings.push_back(Scaler(PartSettingNames::kSetScale, 1, 0.25f, 5));
    p->meshRenderer = o.GetComponent<MeshRenderer>();
}

void BuildWheel(Object& o, const PartBuildInfo& info, const Geometry& g) {
    const MaterialPrefabs& mat = MaterialFor(info, g.material);
    Rigidbody2D* rb = Body(o, g, mat);
    float r = g.length / 2;
    auto hub = Flat({0.62f, 0.64f, 0.68f, 1}, "Hub");
    Disc(o, {0, 0}, r * 0.45f, hub, "Hub");
    // Spokes show the wheel turning.
    Object* spokes = o.scene()->CreateObject("Spokes", &o);
    // Slightly nearer the viewer than the hub disc at -0.005, so the hub does not cover the
    // spokes.
    spokes->transform.SetLocalPosition({0, 0, -0.008f});
    for (int i = 0; i < 3; ++i) {
        auto* l = spokes->AddComponent<LineRenderer>();
        // Local coordinates make the spokes turn with the wheel.
        l->useWorldSpace = false;
        l->SetWidth(r * 0.08f);
        l->sharedMaterial = Flat({0.3f, 0.3f, 0.33f, 1}, "Spoke");
        // Each line runs through the centre from -d to d, so three lines at 0, 60 and 120 degrees
        // look like six arms. They reach 0.42 of the radius and so stay inside the hub's 0.45.
        float a = 3.14159265f * static_cast<float>(i) / 3.f;
        Vector3 d{r * 0.42f * std::cos(a), r * 0.42f * std::sin(a), 0};
        l->SetPositions({d * -1.f, d});
    }
    Disc(o, {0, 0}, r * 0.1f, Flat({0.2f, 0.2f, 0.22f, 1}, "Axle"), "Axle");
    AddPart<Part>(o, info, mat, {rb});
}

using Build = void (*)(Object&, const PartBuildInfo&, const Geometry&);

// One registration: the numbers of a table, each built with its own geometry.
template <size_t N, class Reads = std::array<const char*, 0>>
PartKind Kind(const char* kind, const Numbered (&table)[N], Build build, const Reads& reads = {}) {
    PartKind k;
    k.kind = kind;
    for (const Numbered& n : table) k.numbers.push_back(n.index);
    k.settingsRead.assign(reads.begin(), reads.end());
    // The table is captured by reference, so it must outlive the registry's use of the builder.
    // The tables above are namespace constants and do; a local array would leave a dangling
    // reference. A number that is not in the table builds nothing.
    k.build = [&table, build](Object& o, const PartBuildInfo& info) {
        for (const Numbered& n : table)
            if (n.index == info.index) return build(o, info, n.geometry);
    };
    return k;
}

}  // namespace

void RegisterSimpleParts(PartKindRegistry& registry) {
    // Beams and wheels share the kind name "Part" but are separate entries, as each has its own
    // table and builder.
    registry.Add(Kind("Part", kBeams, BuildBeam));
    registry.Add(Kind("DynamicCube", kBlocks, BuildBlock, DynamicCube::kSettingsRead));
    registry.Add(Kind("Shape", kShapes, BuildShape, Shape::kSettingsRead));
    registry.Add(Kind("Part", kWheels, BuildWheel));
}

}  // namespace bw
