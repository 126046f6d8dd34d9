/*
 * Eases a lamp's light and glow toward lit or dark on each fixed step, following the switch value
 * held in the part's data. Starting and restoring both bind the switches and ensure a colour
 * setting exists before colour and size are put on. The colour is read again every step, so a
 * changed setting shows without further calls, while a changed size needs a call to SetSize.
 */
#include "game/parts/utility/LightPart.h"

#include <algorithm>

#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"
#include "game/core/SimulationLimits.h"
#include "game/logic/MountedSignals.h"
#include "game/parts/utility/ColorSetting.h"
#include "game/records/PartSetting.h"

namespace bw {

void LightPart::OnPartStart() {
    BindMountedSwitches(*this);
    EnsureColor(*partData, UtilitySettings::kLightColor);
    ApplyColor();
    SetSize();
}

void LightPart::RestoreFromData(std::shared_ptr<PartData> d) {
    SetPartData(std::move(d));
    // Clamped before SetSize reads the scale, since that value goes straight into the transform.
    SimulationLimits::ClampSettings(*partData);
    ResetToLastKnown();
    BindMountedSwitches(*this);
    EnsureColor(*partData, UtilitySettings::kLightColor);
    ApplyColor();
    RestoreControls();
    SetSize();
}

void LightPart::ApplyColor() {
    Color c = ColorOfSetting(*partData, UtilitySettings::kLightColor);
    if (Light* l = ourLight.get()) l->color = c;
    // The glow shines in the lamp's colour.
    if (Object* halo = haloMesh.get())
        if (auto* mr = halo->GetComponent<MeshRenderer>())
            if (Material* m = mr->material().get()) {
                // Alpha stays the material's own, such as the 0.35 the glow is built with, so
                // recolouring does not make it opaque.
                m->color = {c.r, c.g, c.b, m->color.a};
                m->emissionColor = m->color;
            }
}

void LightPart::SetSize() {
    auto s = partData->GetSetting(PartSettingNames::kSetScale);
    if (!s) return;
    // Size 1 is applied too, so a lamp made larger and set back to 1 is its own size again.
    float v = s->Value;
    transform().SetLocalScale({v, v, 1});
    // The texture repeats as often as the lamp grows, so its pattern is not stretched.
    if (MeshRenderer* r = GetMeshRenderer())
        if (Material* m = r->material().get()) m->mainTextureScale = {v, v};
}

void LightPart::OnPartFixedStep() {
    auto sw = partData->GetSetting(UtilitySettings::kControlSwitch);
    on = sw && sw->Value == 1;
    // The share of the remaining gap closed in this step: 0.02 s gives 0.5, so intensity runs 0,
    // 1.5, 2.25 toward 3. The cap keeps steps longer than 0.04 s from overshooting.
    float f = std::min(1.f, time().fixedDeltaTime * 25);
    ApplyColor();
    if (Light* l = ourLight.get()) {
        l->intensity += ((on ? kOnIntensity : 0.f) - l->intensity) * f;
        // Easing never quite reaches zero: a light too dim to see is out.
        if (!on && l->intensity < 1e-3f) l->intensity = 0;
    }
    if (Object* halo = haloMesh.get()) {
        Vector3 target = on ? Vector3{1, 1, 1} : Vector3{};
        Vector3 s = Vector3::Lerp(halo->transform.localScale(), target, f);
        if (!on && s.magnitude() < 1e-3f) s = {};
        halo->transform.SetLocalScale(s);
    }
}

std::vector<std::pair<std::string, double>> LightPart::LiveState() const {
    namespace S = UtilitySettings::State;
    Light* l = ourLight.get();
    Color c = ColorOfSetting(*partData, UtilitySettings::kLightColor);
    return {{S::kOn, on ? 1 : 0},
            {S::kIntensity, l ? l->intensity : 0},
            {S::kRed, c.r},
            {S::kGreen, c.g},
            {S::kBlue, c.b}};
}

}  // namespace bw
