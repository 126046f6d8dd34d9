/*
 * Runs a bomb from lighting to blast. IgniteBomb, called from outside or by the control switch,
 * sets `ignited`; each fixed step in play then burns the fuse and redraws it, and at zero Explode
 * spawns the blast and removes the bomb. The two flags move one way here, so neither lighting nor
 * exploding happens twice.
 */
#include "game/parts/destructive/Bomb.h"

#include <algorithm>

#include "engine/platform/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "game/core/WorldController.h"
#include "game/logic/MountedSignals.h"
#include "game/parts/destructive/ExplodeCollider.h"
#include "game/records/PartSetting.h"

namespace bw {

namespace S = DestructiveSettings;

void Bomb::OnPartStart() {
    BindMountedSwitches(*this);
    ShowFuse();
}

void Bomb::RestoreFromData(std::shared_ptr<PartData> d) {
    SetPartData(std::move(d));
    BindMountedSwitches(*this);
    ResetToLastKnown();
}

void Bomb::IgniteBomb() {
    if (exploded || ignited) return;
    ignited = true;
    if (ParticleSystem* ps = particles.get(); ps && !ps->isPlaying()) ps->Play();
}

void Bomb::OnPartFixedStep() {
    auto* w = WorldController::instance;
    if (!w || w->playState != PlayState::Play) return;
    auto sw = partData->GetSetting(S::kControlSwitch);
    // Switching off later does not put the fuse out, since `ignited` stays set.
    if (sw && sw->Value > 0 && !ignited) IgniteBomb();
    if (!ignited || exploded) return;
    fuseTimeLeft -= time().fixedDeltaTime;
    if (fuseTimeLeft <= 0) {
        fuseTimeLeft = 0;
        Explode();
        return;
    }
    ShowFuse();
}

void Bomb::ShowFuse() {
    // The fraction of fuse left, guarded against a zero length. With 1 of 4 seconds left it is
    // 0.25: the picture shrinks to a quarter and the spark sits a quarter of the way out from the
    // bomb's end.
    float left = totalFuseTime > 0 ? std::clamp(fuseTimeLeft / totalFuseTime, 0.f, 1.f) : 0;
    if (Object* fuse = fuseMeshTx.get()) fuse->transform.SetLocalScale({1, left, 1});
    if (Object* point = fuseTx.get(); point && fuseStartTx && fuseEndTx)
        point->transform.SetLocalPosition(Vector3::Lerp(
            fuseEndTx->transform.localPosition(), fuseStartTx->transform.localPosition(), left));
}

void Bomb::Explode() {
    if (exploded) return;
    // Set before anything else happens, so a second call during the blast returns at once.
    exploded = true;
    Log::Line("Explode");
    if (ParticleSystem* ps = particles.get()) ps->Stop();
    auto value = [this](const char* name, float fallback) {
        auto s = partData->GetSetting(name);
        return s ? s->Value : fallback;
    };
    Object* blast = scene()->Instantiate(ExplodeCollider::Prefab(), transform().position(),
                                         transform().rotation());
    // A negative radius setting counts as 0, as it would otherwise mirror the blast's scale.
    float r = std::max(0.f, value(S::kExplosionRadius, 1));
    blast->transform.SetLocalScale({r, r, r});
    if (auto* e = blast->GetComponent<ExplodeCollider>()) e->power = value(S::kExplosionPower, 250);
    // Comes last because the blast is placed from this bomb's own transform.
    DoDestroy();
}

std::vector<std::pair<std::string, double>> Bomb::LiveState() const {
    namespace St = S::State;
    return {{St::kIgnited, ignited ? 1 : 0}, {St::kFuse, fuseTimeLeft}};
}

}  // namespace bw
