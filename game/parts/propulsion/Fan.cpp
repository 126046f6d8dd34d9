/*
 * Turns the two switches into one direction each physics step, and lets that direction decide
 * which side's wind, force area and particles run and which way the blades turn. No force is
 * applied here: showing a wind object is what puts its area to work.
 */
#include "game/parts/propulsion/Fan.h"

#include "engine/physics2d/AreaEffector2D.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"
#include "game/logic/MountedSignals.h"
#include "game/records/PartSetting.h"

namespace bw {

namespace S = PropulsionSettings;

namespace {

bool On(const PartData& d, const char* name) {
    auto s = d.GetSetting(name);
    return s && s->Value == 1;
}

void Show(MeshRenderer* wind, bool show) {
    if (Object* o = wind ? wind->object() : nullptr; o && o->activeSelf() != show)
        o->SetActive(show);
}

void Scroll(MeshRenderer* wind, float dx) {
    if (wind && wind->sharedMaterial) wind->sharedMaterial->mainTextureOffset.x += dx;
}

// Play and Stop are called only on a change, so a running system is not started again at every
// step.
void Run(ParticleSystem* ps, bool run) {
    if (!ps) return;
    if (run && !ps->isPlaying()) ps->Play();
    if (!run && ps->isPlaying()) ps->Stop();
}

}  // namespace

void Fan::OnPartStart() { BindMountedSwitches(*this); }

void Fan::RestoreFromData(std::shared_ptr<PartData> d) {
    SetPartData(std::move(d));
    ResetToLastKnown();
    BindMountedSwitches(*this);
    RestoreControls();
}

void Fan::OnPartFixedStep() {
    // Right alone gives 1, left alone -1, and both or neither 0, which stops the blades and hides
    // both winds.
    direction = (On(*partData, S::kControlSwitchRight) ? 1 : 0) -
                (On(*partData, S::kControlSwitchLeft) ? 1 : 0);
    float d = static_cast<float>(direction), dt = time().fixedDeltaTime;
    if (direction != 0)
        for (auto& blade : bladesTx)
            if (Object* b = blade.get()) b->transform.Rotate({1, 0, 0}, d * dt * -360);
    // Each side's force area lives on its wind object: a side blows exactly while it shows.
    Show(windMeshRendererLeft.get(), direction < 0);
    Show(windMeshRendererRight.get(), direction > 0);
    Scroll(windMeshRendererRight.get(), -d * dt);
    Scroll(windMeshRendererLeft.get(), d * dt);
    Run(particlesRight.get(), direction > 0);
    Run(particlesLeft.get(), direction < 0);
}

std::vector<std::pair<std::string, double>> Fan::LiveState() const {
    namespace St = S::State;
    // Reports the force of the side being blown, or 0 if that area is missing, disabled or hidden.
    AreaEffector2D* blowing = direction > 0   ? windEffectorRight.get()
                              : direction < 0 ? windEffectorLeft.get()
                                              : nullptr;
    return {{St::kDirection, direction},
            {St::kForce, blowing && blowing->isActiveAndEnabled() ? blowing->forceMagnitude : 0}};
}

}  // namespace bw
