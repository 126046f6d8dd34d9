#pragma once
#include <algorithm>
#include <memory>
#include <vector>

#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Object.h"
#include "game/core/Part.h"
#include "game/core/PartKindRegistry.h"
#include "game/parts/common/MaterialPrefabs.h"

namespace bw {

// Steps every family's builder shares.

/// An unlit look of one colour: bolts, hubs, screws and cords.
inline std::shared_ptr<Material> Flat(Color c, const char* name) {
    auto m = std::make_shared<Material>(c, name);
    m->lit = false;
    return m;
}

/// Gives `o` a drawn mesh with a shared look.
inline MeshRenderer* Look(Object& o, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> look) {
    auto* mr = o.AddComponent<MeshRenderer>();
    mr->mesh = std::move(mesh);
    mr->sharedMaterial = std::move(look);
    return mr;
}

/// A child object of `parent` at local position `at`.
inline Object* Child(Object& parent, const char* name, Vector3 at) {
    Object* c = parent.scene()->CreateObject(name, &parent);
    c->transform.SetLocalPosition(at);
    return c;
}

/// Material `id` of the list the part is built for; out of range: the nearest end of the list.
/// The list is never empty when a builder runs (the library makes nothing without materials).
inline const MaterialPrefabs& MaterialFor(const PartBuildInfo& info, int id) {
    const auto& list = *info.materials;
    return list[std::clamp<size_t>(static_cast<size_t>(std::max(id, 0)), 0, list.size() - 1)];
}

/// Makes `o` a solid box of the material: tagged "Part", with its body and a box collider of
/// `size` (world units) carrying the material's surface and density.
inline Rigidbody2D* SolidBox(Object& o, const MaterialPrefabs& mat, Vector2 size) {
    o.tag = "Part";
    auto* rb = o.AddComponent<Rigidbody2D>();
    auto* box = o.AddComponent<BoxCollider2D>();
    box->SetSize(size);
    box->SetSharedMaterial(mat.PhysicsMaterial);
    box->SetDensity(mat.Density);
    return rb;
}

/// Makes `o` a solid disc of the material: tagged "Part", with its body and a circle collider of
/// `radius` (world units) carrying the material's surface and density.
inline Rigidbody2D* SolidCircle(Object& o, const MaterialPrefabs& mat, float radius) {
    o.tag = "Part";
    auto* rb = o.AddComponent<Rigidbody2D>();
    auto* c = o.AddComponent<CircleCollider2D>();
    c->SetRadius(radius);
    c->SetSharedMaterial(mat.PhysicsMaterial);
    c->SetDensity(mat.Density);
    return rb;
}

/// A template's setting: its name, kind, value and limits.
inline std::shared_ptr<PartSetting> TemplateSetting(const char* name, PartSettingType type,
                                                    float value, float min, float max) {
    auto s = std::make_shared<PartSetting>();
    s->SettingName = name;
    s->PartSettingType = type;
    s->Value = value;
    s->Min = min;
    s->Max = max;
    return s;
}

/// A template's on/off input, off, shown by the mounted switch at `mountedIndex` of
/// `partSwitches`.
inline std::shared_ptr<PartSetting> TemplateSwitch(const char* name, int mountedIndex) {
    auto s = TemplateSetting(name, PartSettingType::Switch, 0, 0, 1);
    s->StringValue = "Switch";
    s->IndexValue = mountedIndex;
    return s;
}

/// Adds the part class `P` to `o` with its bodies (the first is the main body) and the record a
/// library number starts with: caption, description, number, material and its density.
/// The registry entry of a part class built under one library number: the settings it reads are
/// the class's own `kSettingsRead`.
template <class P>
PartKind SinglePartKind(const char* kind, int number, void (*build)(Object&, const PartBuildInfo&),
                        const char* description) {
    return {kind,
            {number},
            {P::kSettingsRead.begin(), P::kSettingsRead.end()},
            [build](Object& o, const PartBuildInfo& info) { build(o, info); },
            description};
}

template <class P>
P* AddPart(Object& o, const PartBuildInfo& info, const MaterialPrefabs& mat,
           std::vector<Rigidbody2D*> bodies) {
    auto* p = o.AddComponent<P>();
    p->partBodies.assign(bodies.begin(), bodies.end());
    auto& d = *p->partData;
    d.PartName = info.name;
    d.PartDescription = info.description;
    d.PartPrefab = info.index;
    d.partMaterialId = mat.ID;
    d.density = mat.Density;
    return p;
}

}  // namespace bw
