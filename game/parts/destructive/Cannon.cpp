/*
 * Fires balls in two stages. FireCannon creates the ball, kicks the cannon back and starts the
 * effects; a later OnPartFixedStep pushes the ball once it has started, with `ball_` carrying it
 * between the two. The cooldown and the control switch together decide when the next shot may go.
 */
#include "game/parts/destructive/Cannon.h"

#include "engine/audio/AudioSource.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Object.h"
#include "game/core/WorldController.h"
#include "game/logic/MountedSignals.h"
#include "game/logic/Switch.h"
#include "game/records/PartSetting.h"

namespace bw {

namespace S = DestructiveSettings;

void Cannon::OnPartStart() { BindMountedSwitches(*this); }

void Cannon::RestoreFromData(std::shared_ptr<PartData> d) {
    SetPartData(std::move(d));
    BindMountedSwitches(*this);
    ResetToLastKnown();
}

void Cannon::OnPartFixedStep() {
    float dt = time().fixedDeltaTime;
    if (Object* f = muzzleFlash.get()) {
        // Counted before the play check below, so the flash also goes out while the world is not
        // in play.
        flashLeft_ -= dt;
        bool show = flashLeft_ > 0;
        if (f->activeSelf() != show) f->SetActive(show);
    }
    // The ball's body takes a push only once the ball has started (it starts at rest).
    if (Part* b = ball_.get(); b && b->_init) {
        if (Rigidbody2D* rb = b->GetBodyById(0)) {
            Vector3 r = transform().right();
            rb->SetBullet(true);
            rb->AddForce(Vector2{r.x, r.y} * kShotForce);
        }
        // Dropped after one push, so the force acts for a single step rather than speeding the
        // ball up on and on.
        ball_ = nullptr;
    }
    auto* w = WorldController::instance;
    if (!w || w->playState != PlayState::Play) return;
    // Runs down in play only; with a step of 0.02 s, one second takes about 50 steps.
    if (cooldown > 0) cooldown = std::max(0.f, cooldown - dt);
    auto sw = partData->GetSetting(S::kControlSwitch);
    if (sw && sw->Value > 0 && cooldown <= 0) FireCannon();
}

void Cannon::FireCannon() {
    // Set before the checks below, so an attempt without a world or muzzle also uses up the press
    // and the cooldown.
    cooldown = kCooldown;
    // One press, one shot: the switch (and any on-screen button bound to it) goes off.
    if (Switch* s = fireSwitch.get())
        s->ForceSwitch(false);
    else if (auto sw = partData->GetSetting(S::kControlSwitch))
        sw->Value = 0;
    auto* w = WorldController::instance;
    Object* exit = exitTx.get();
    if (!w || !exit) return;
    ++shots;
    Part* b = w->CreatePart(kBallPrefab, exit->transform.position(), exit->transform.rotation());
    // CreatePart may give null; the recoil and effects still follow, and `ball_` is simply empty.
    if (b)
        for (auto& body : b->partBodies)
            if (body) body->SetBullet(true);  // fast and small: it must not pass through walls
    ball_ = b;
    if (Rigidbody2D* own = GetBodyById(0)) {
        Vector3 r = transform().right();
        // Opposite to the shot along the same axis, at a tenth of its force (100 against 1000).
        own->AddForce(Vector2{r.x, r.y} * -kRecoil);
    }
    flashLeft_ = 0.1f;
    if (Object* f = muzzleFlash.get()) f->SetActive(true);
    if (ParticleSystem* ps = smoke.get()) ps->Emit(12);
    if (AudioSource* a = shotSound.get()) a->Play();
}

std::vector<std::pair<std::string, double>> Cannon::LiveState() const {
    namespace St = S::State;
    return {{St::kCooldown, cooldown}, {St::kShots, shots}};
}

}  // namespace bw
