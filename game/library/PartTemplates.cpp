#include "game/library/PartTemplates.h"

#include <algorithm>

#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "game/core/RopeLink.h"
#include "game/history/CollisionWaker.h"
#include "game/parts/common/PartMeshes.h"
#include "game/parts/simple/DynamicCube.h"
#include "game/parts/simple/Shape.h"

namespace bw {

namespace {

std::shared_ptr<Material> Flat(Color c, const char* name) {
    auto m = std::make_shared<Material>(c, name);
    m->lit = false;
    return m;
}

std::shared_ptr<PartSetting> Scaler(const char* name, float value, float min, float max) {
    auto s = std::make_shared<PartSetting>();
    s->SettingName = name;
    s->PartSettingType = PartSettingType::Scaler;
    s->Value = value;
    s->Min = min;
    s->Max = max;
    return s;
}

std::vector<Vector2> OutlineOf(const CatalogueEntry& e) {
    float r = e.length / 2;
    switch (e.shape) {
        case ShapeKind::Circle:
            return PartMeshes::RegularPolygon(40, r);
        case ShapeKind::Triangle:
            return PartMeshes::RegularPolygon(3, r);
        case ShapeKind::Pentagon:
            return PartMeshes::RegularPolygon(5, r);
        case ShapeKind::Hexagon:
            return PartMeshes::RegularPolygon(6, r);
        case ShapeKind::Box:
            break;
    }
    return PartMeshes::Rectangle(e.length, e.thickness);
}

// The surface, collider and outline every built part has; returns the body.
Rigidbody2D* Body(Object& o, const CatalogueEntry& e, const MaterialPrefabs& mat) {
    o.tag = "Part";
    auto* rb = o.AddComponent<Rigidbody2D>();
    std::vector<Vector2> outline = OutlineOf(e);
    Collider2D* c = nullptr;
    if (e.shape == ShapeKind::Circle) {
        auto* cc = o.AddComponent<CircleCollider2D>();
        cc->SetRadius(e.length / 2);
        c = cc;
    } else if (e.shape == ShapeKind::Box) {
        auto* bc = o.AddComponent<BoxCollider2D>();
        bc->SetSize({e.length, e.thickness});
        c = bc;
    } else {
        auto* pc = o.AddComponent<PolygonCollider2D>();
        pc->SetPoints(outline);
        c = pc;
    }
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
    Object* d = parent.scene()->CreateObject(name, &parent);
    d->transform.SetLocalPosition({at.x, at.y, -0.005f});
    auto* mr = d->AddComponent<MeshRenderer>();
    mr->mesh = PartMeshes::Fan(PartMeshes::RegularPolygon(20, radius));
    mr->sharedMaterial = std::move(look);
}

template <class P>
P* AddPart(Object& o, const CatalogueEntry& e, const MaterialPrefabs& mat, Rigidbody2D* rb) {
    auto* p = o.AddComponent<P>();
    p->partBodies = {rb};
    auto& d = *p->partData;
    d.PartName = e.name;
    d.PartDescription = e.description;
    d.PartPrefab = e.index;
    d.partMaterialId = mat.ID;
    d.density = mat.Density;
    return p;
}

void BuildBeam(Object& o, const CatalogueEntry& e, const MaterialPrefabs& mat) {
    Rigidbody2D* rb = Body(o, e, mat);
    auto bolt = Flat({0.2f, 0.2f, 0.22f, 1}, "Bolt");
    float inset = e.length / 2 - e.thickness / 2;
    for (float x = -inset; x <= inset + 1e-3f; x += std::max(e.thickness * 2, inset))
        Disc(o, {x, 0}, e.thickness * 0.14f, bolt, "Bolt");
    AddPart<Part>(o, e, mat, rb);
}

void BuildBlock(Object& o, const CatalogueEntry& e, const MaterialPrefabs& mat) {
    Rigidbody2D* rb = Body(o, e, mat);
    auto* p = AddPart<DynamicCube>(o, e, mat, rb);
    p->partData->partSettings.push_back(Scaler("Length", 1, 0.25f, 10));
    p->partData->partSettings.push_back(Scaler("Thickness", 1, 0.25f, 10));
    p->partData->partSettings.push_back(Scaler("Width", 1, 0.25f, 4));
    p->meshRenderer = o.GetComponent<MeshRenderer>();
}

void BuildShape(Object& o, const CatalogueEntry& e, const MaterialPrefabs& mat) {
    Rigidbody2D* rb = Body(o, e, mat);
    auto* p = AddPart<Shape>(o, e, mat, rb);
    p->partData->partSettings.push_back(Scaler("Set Scale", 1, 0.25f, 5));
    p->meshRenderer = o.GetComponent<MeshRenderer>();
}

void BuildWheel(Object& o, const CatalogueEntry& e, const MaterialPrefabs& mat) {
    Rigidbody2D* rb = Body(o, e, mat);
    float r = e.length / 2;
    auto hub = Flat({0.62f, 0.64f, 0.68f, 1}, "Hub");
    Disc(o, {0, 0}, r * 0.45f, hub, "Hub");
    // Spokes show the wheel turning.
    Object* spokes = o.scene()->CreateObject("Spokes", &o);
    spokes->transform.SetLocalPosition({0, 0, -0.008f});
    for (int i = 0; i < 3; ++i) {
        auto* l = spokes->AddComponent<LineRenderer>();
        l->useWorldSpace = false;
        l->SetWidth(r * 0.08f);
        l->sharedMaterial = Flat({0.3f, 0.3f, 0.33f, 1}, "Spoke");
        float a = 3.14159265f * static_cast<float>(i) / 3.f;
        Vector3 d{r * 0.42f * std::cos(a), r * 0.42f * std::sin(a), 0};
        l->SetPositions({d * -1.f, d});
    }
    Disc(o, {0, 0}, r * 0.1f, Flat({0.2f, 0.2f, 0.22f, 1}, "Axle"), "Axle");
    AddPart<Part>(o, e, mat, rb);
}

}  // namespace

PartTemplate PartTemplates::Make(const CatalogueEntry& e,
                                 const std::vector<MaterialPrefabs>& materials) {
    PartTemplate t;
    t.index = e.index;
    t.PartName = e.name;
    t.PartDescription = e.description;
    t.category = e.category;
    t.kind = e.kind;
    t._enabled = CatalogueEntryEnabled(e);
    t.buildable = e.family != PartFamily::Reserved && !materials.empty();
    t.tmpl.name = e.name;
    if (!t.buildable) return t;
    MaterialPrefabs mat = materials[std::clamp<size_t>(static_cast<size_t>(std::max(e.material, 0)),
                                                       0, materials.size() - 1)];
    CatalogueEntry entry = e;
    switch (e.family) {
        case PartFamily::Beam:
            t.tmpl.build = [entry, mat](Object& o) { BuildBeam(o, entry, mat); };
            break;
        case PartFamily::Block:
            t.tmpl.build = [entry, mat](Object& o) { BuildBlock(o, entry, mat); };
            break;
        case PartFamily::Shape:
            t.tmpl.build = [entry, mat](Object& o) { BuildShape(o, entry, mat); };
            break;
        case PartFamily::Wheel:
            t.tmpl.build = [entry, mat](Object& o) { BuildWheel(o, entry, mat); };
            break;
        case PartFamily::Reserved:
            break;
    }
    return t;
}

std::vector<PartTemplate> PartTemplates::All(const std::vector<MaterialPrefabs>& materials) {
    std::vector<PartTemplate> out;
    for (const CatalogueEntry& e : PartCatalogue()) out.push_back(Make(e, materials));
    return out;
}

Template PartTemplates::ScrewObject() {
    return {"Screw", [](Object& o) {
                o.tag = "Joint";
                auto* mr = o.AddComponent<MeshRenderer>();
                mr->mesh = PartMeshes::Fan(PartMeshes::RegularPolygon(6, 0.15f));
                mr->sharedMaterial = Flat({0.75f, 0.76f, 0.8f, 1}, "Screw");
                o.transform.SetLocalPosition(
                    {o.transform.localPosition().x, o.transform.localPosition().y, -1.2f});
                CollisionWaker::AddTo(
                    o, PartMeshes::Outline(PartMeshes::RegularPolygon(6, 0.15f), -0.25f));
            }};
}

Template PartTemplates::RopeObject() {
    return {"Rope", [](Object& o) {
                o.tag = "Rope";
                auto* l = o.AddComponent<LineRenderer>();
                l->SetWidth(0.06f);
                l->sharedMaterial = Flat({0.55f, 0.42f, 0.25f, 1}, "Rope");
                o.AddComponent<RopeLink>();
            }};
}

}  // namespace bw
