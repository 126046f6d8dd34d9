#include "game/parts/shapes/ShapeMaterial.h"

#include <memory>

#include "engine/physics2d/Collider2D.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Object.h"
#include "game/core/Part.h"
#include "game/core/PrefabController.h"
#include "game/parts/common/MaterialSelector.h"
#include "game/parts/common/PaintColorSelector.h"

namespace bw::ShapeMaterial {

namespace {

const MaterialPrefabs* EntryFor(PartData& d) {
    auto* prefabs = PrefabController::instance;
    if (!prefabs || prefabs->MaterialPrefabs.empty()) return nullptr;
    const auto& list = prefabs->MaterialPrefabs;
    bool inRange = d.partMaterialId >= 0 && d.partMaterialId < static_cast<int>(list.size());
    if (!inRange) {
        auto* chosen = MaterialSelector::instance;
        int id = chosen ? chosen->materialPrefabID : 0;
        d.partMaterialId = id >= 0 && id < static_cast<int>(list.size()) ? id : 0;
    }
    return &list[static_cast<size_t>(d.partMaterialId)];
}

}  // namespace

void Configure(Part& part, MeshRenderer* renderer, Look look, bool isNew) {
    PartData& d = *part.partData;
    const MaterialPrefabs* entry = EntryFor(d);
    if (!entry) return;
    // From the part's tree, not its bodies: a part restored before its initialisation has not
    // attached them yet.
    for (auto* c : part.Colliders()) c->SetSharedMaterial(entry->PhysicsMaterial);
    if (renderer && entry->Material) {
        if (look == Look::OwnCopy) {
            renderer->sharedMaterial = std::make_shared<Material>(*entry->Material);
        } else {
            auto m = renderer->material();
            m->mainTexture = entry->Material->mainTexture;
            m->color = entry->Material->color;
        }
        part.StoreMaterial();
        // A restored part keeps the tint its record carries; a new one takes the paint colour and
        // keeps it in its record. No colour, or white, leaves the material's own look.
        Color tint = Color::white();
        if (!isNew) {
            if (d.partColorOverride) tint = d.partColorOverride->ToColor();
        } else if (auto* paint = PaintColorSelector::instance; paint && !paint->IsNoColor()) {
            tint = paint->setColor;
            if (tint != Color::white()) d.partColorOverride = SerializableColor::From(tint);
        }
        // No colour never makes a surface invisible: it means the material's own look.
        if (tint.a > 0) renderer->material()->color = tint;
    }
    d.density = entry->Density;
    part.SetDensity(entry->Density);
}

}  // namespace bw::ShapeMaterial
