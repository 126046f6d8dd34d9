/*
 * Turns catalogue entries into library templates and supplies the templates for screws and ropes.
 * Make copies an entry's captions, looks up the builder for its kind and index, and wraps that
 * builder in a closure that runs whenever an object is created from the template. All does this
 * for the whole table.
 */
#include "game/library/PartTemplates.h"

#include <memory>

#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "game/core/PartKindRegistry.h"
#include "game/core/Rope.h"
#include "game/core/RopeCord.h"
#include "game/history/CollisionWaker.h"
#include "game/parts/common/PartBuilding.h"
#include "game/parts/common/PartMeshes.h"

namespace bw {

PartTemplate PartTemplates::Make(const CatalogueEntry& e,
                                 const std::vector<MaterialPrefabs>& materials,
                                 const PartKindRegistry& kinds) {
    PartTemplate t;
    t.index = e.index;
    t.PartName = e.name;
    t.PartDescription = e.description;
    t.category = e.category;
    t.kind = e.kind;
    t.tmpl.name = e.name;
    const PartKind* kind = kinds.Find(e.kind, e.index);
    // The catalogue's own text wins; the kind's description only fills a gap.
    if (kind && t.PartDescription.empty()) t.PartDescription = kind->description;
    // A number whose class no family has registered yet keeps its place, unbuildable.
    t.buildable = kind && kind->build && !materials.empty();
    t._enabled = e.listed && t.buildable;
    // Returns with `tmpl.build` unset, a state PartIcons::Render checks for before it builds
    // anything.
    if (!t.buildable) return t;
    PartBuildInfo info{e.index, e.name, t.PartDescription, nullptr};
    // The template outlives this call: it keeps its own copy of the material list.
    auto list = std::make_shared<const std::vector<MaterialPrefabs>>(materials);
    PartBuilder build = kind->build;
    t.tmpl.build = [info, list, build](Object& o) {
        // The captured `info` is const inside the lambda, so the material pointer is set on a copy
        // made for each object. It points into the captured `list` and is valid as long as the
        // closure holds it.
        PartBuildInfo i = info;
        i.materials = list.get();
        build(o, i);
    };
    return t;
}

std::vector<PartTemplate> PartTemplates::All(const std::vector<MaterialPrefabs>& materials,
                                             const PartKindRegistry& kinds) {
    std::vector<PartTemplate> out;
    for (const CatalogueEntry& e : PartCatalogue()) out.push_back(Make(e, materials, kinds));
    return out;
}

Template PartTemplates::ScrewObject() {
    return {"Screw", [](Object& o) {
                o.tag = "Joint";
                auto* mr = o.AddComponent<MeshRenderer>();
                mr->mesh = PartMeshes::Fan(PartMeshes::RegularPolygon(6, 0.15f));
                mr->sharedMaterial = Flat({0.75f, 0.76f, 0.8f, 1}, "Screw");
                // Changes only the depth and keeps x and y; a smaller z is nearer, which brings
                // the screw in front of parts with a larger z.
                o.transform.SetLocalPosition(
                    {o.transform.localPosition().x, o.transform.localPosition().y, -1.2f});
                CollisionWaker::AddTo(
                    o, PartMeshes::Outline(PartMeshes::RegularPolygon(6, 0.15f), -0.25f));
            }};
}

Template PartTemplates::RopeObject() {
    return {
        "Rope", [](Object& o) {
            o.tag = "Rope";
            auto* l = o.AddComponent<LineRenderer>();
            l->SetWidth(0.06f);
            // White: each kind tints its cord (Rope::Dress).
            l->sharedMaterial = Flat({1, 1, 1, 1}, "Rope");
            auto* rope = o.AddComponent<Rope>();
            // Hidden until the rope is tied: then its kind shows what it draws.
            auto hidden = [&o](const char* name, std::shared_ptr<Mesh> mesh, Color c) {
                // Made a child of the rope object. Capturing `o` by reference works because
                // `hidden` is called only while this builder runs.
                Object* child = o.scene()->CreateObject(name, &o);
                MeshRenderer* mr = Look(*child, std::move(mesh), Flat(c, name));
                mr->visible = false;
                return mr;
            };
            rope->cord_renderer = hidden("Cord", RopeCord::Strip(1), {1, 1, 1, 1});
            rope->knot1_renderer = hidden("Knot 1", RopeCord::Knot(0.12f), {0.4f, 0.3f, 0.18f, 1});
            rope->knot2_renderer = hidden("Knot 2", RopeCord::Knot(0.12f), {0.4f, 0.3f, 0.18f, 1});
        }};
}

}  // namespace bw
