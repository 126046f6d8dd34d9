#include "game/parts/simple/DynamicCube.h"

#include "engine/platform/Random.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Object.h"
#include "game/parts/shapes/ShapeMaterial.h"
#include "game/parts/simple/SimpleSettings.h"

namespace bw {

void DynamicCube::OnPartStart() {
    // Neighbouring blocks do not show the same stretch of texture.
    if (MeshRenderer* r = meshRenderer.get())
        r->material()->mainTextureOffset = {Random::Range(0.f, 2.f), Random::Range(0.f, 2.f)};
    SetSize();
    ShapeMaterial::Configure(*this, meshRenderer.get(), ShapeMaterial::Look::MainTexture,
                             !restored_);
}

void DynamicCube::RestoreFromData(std::shared_ptr<PartData> d) {
    Part::RestoreFromData(std::move(d));
    restored_ = true;
    SetSize();
    ShapeMaterial::Configure(*this, meshRenderer.get(), ShapeMaterial::Look::MainTexture, false);
}

void DynamicCube::SetSize() {
    if (!templateScale_) templateScale_ = transform().localScale();
    lengthSetting = partData->GetSetting(SimpleSettings::kLength);
    thicknessSetting = partData->GetSetting(SimpleSettings::kThickness);
    widthSetting = partData->GetSetting(SimpleSettings::kWidth);
    auto v = [](const std::shared_ptr<PartSetting>& s) {
        return s && s->Value > 0 ? s->Value : 1.f;
    };
    float L = v(lengthSetting), T = v(thicknessSetting), W = v(widthSetting);
    bool sized = L != 1 || T != 1 || W != 1;
    // Length runs up the block, width across it and thickness into the screen; back at size 1
    // the block is its template's size again.
    transform().SetLocalScale(sized ? Vector3{W, L, T} : *templateScale_);
    // Only this block's own material: the shared one belongs to every block of the material.
    if (MeshRenderer* r = meshRenderer.get())
        r->material()->mainTextureScale = sized ? Vector2{W != 1 ? W : T, L} : Vector2{1, 1};
    ReShapeSnapes();
}

}  // namespace bw
