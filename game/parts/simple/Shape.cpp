/*
 * Scales a part and its texture by one setting. Start and restore both run SetSize and then
 * configure the material; restore also sets a flag, so that a later start passes false as the last
 * argument, as restore does.
 */
#include "game/parts/simple/Shape.h"

#include "engine/platform/Random.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Object.h"
#include "game/core/PartSettingNames.h"
#include "game/parts/shapes/ShapeMaterial.h"

namespace bw {

void Shape::OnPartStart() {
    if (MeshRenderer* r = meshRenderer.get())
        r->material()->mainTextureOffset = {Random::Range(0.f, 2.f), Random::Range(0.f, 2.f)};
    SetSize();
    ShapeMaterial::Configure(*this, meshRenderer.get(), ShapeMaterial::Look::MainTexture,
                             !restored_);
}

void Shape::RestoreFromData(std::shared_ptr<PartData> d) {
    Part::RestoreFromData(std::move(d));
    restored_ = true;
    SetSize();
    ShapeMaterial::Configure(*this, meshRenderer.get(), ShapeMaterial::Look::MainTexture, false);
}

void Shape::SetSize() {
    // Taken once, before the first scaling; read later, it would hold an already scaled size.
    if (!templateScale_) templateScale_ = transform().localScale();
    scaleSetting = partData->GetSetting(PartSettingNames::kSetScale);
    // Zero and negative values count as 1, like a missing setting.
    float S = scaleSetting && scaleSetting->Value > 0 ? scaleSetting->Value : 1.f;
    // Back at scale 1 the shape is its template's size again.
    transform().SetLocalScale(S != 1 ? Vector3{S, S, 1} : *templateScale_);
    if (MeshRenderer* r = meshRenderer.get()) r->material()->mainTextureScale = {S, S};
    ReShapeSnapes();
}

}  // namespace bw
