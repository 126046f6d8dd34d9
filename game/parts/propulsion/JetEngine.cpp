/*
 * Pushes the first body along the part's up axis while the switch is on in play, and turns it by
 * the tilt setting. Each physics step clears the recorded force and torque, applies new ones, then
 * fits sound, smoke and flame to the same switch and force settings.
 */
#include "game/parts/propulsion/JetEngine.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/platform/Random.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"
#include "game/core/WorldController.h"
#include "game/logic/MountedSignals.h"
#include "game/parts/propulsion/PropulsionSounds.h"
#include "game/records/PartSetting.h"

namespace bw {

namespace S = PropulsionSettings;

void JetEngine::OnPartStart() { BindMountedSwitches(*this); }

void JetEngine::RestoreFromData(std::shared_ptr<PartData> d) {
    SetPartData(std::move(d));
    ResetToLastKnown();
    BindMountedSwitches(*this);
    RestoreControls();
}

void JetEngine::OnPartFixedStep() {
    pushed = {};
    turned = 0;
    auto* w = WorldController::instance;
    bool play = w && w->playState == PlayState::Play;
    float dt = time().fixedDeltaTime;
    Rigidbody2D* body = partBodies.empty() ? nullptr : partBodies[0].get();
    // Tilt depends on neither the switch nor the play state. A tilt of 2 gives -0.25 * 2 = -0.5, a
    // clockwise torque.
    if (auto tilt = partData->GetSetting(S::kTiltControl); tilt && tilt->Value != 0 && body) {
        turned = -kTiltTorque * tilt->Value;
        body->AddTorque(turned);
    }
    auto sw = partData->GetSetting(S::kControlSwitch);
    auto force = partData->GetSetting(S::kRocketForce);
    bool on = sw && sw->Value == 1;
    if (play && on && force && body) {
        // The axis is read at every step, so the push turns with the part.
        Vector3 up = transform().up();
        pushed = Vector2{up.x, up.y} * force->Value;
        body->AddForce(pushed);
    }
    // The level runs from 0.2 at no force to 0.8 at the largest; without a usable maximum it is
    // 0.5.
    PropulsionSounds::Drive(
        sound.get(), play && on,
        force && force->Max > 0 ? 0.2f + 0.6f * force->Value / force->Max : 0.5f);
    if (ParticleSystem* ps = smoke.get()) {
        bool puff = play && on;
        if (puff && !ps->isPlaying()) ps->Play();
        if (!puff && ps->isPlaying()) ps->Stop();
        // Half the largest force gives 8 + 30 * 0.5 = 23; the clamp keeps the rate between 8 and
        // 38.
        if (puff && force && force->Max > 0)
            ps->rateOverTime = 8 + 30 * std::clamp(force->Value / force->Max, 0.f, 1.f);
    }
    // The flame lives only in play; a template whose largest force is not positive has no share
    // to size it by.
    Object* flame = flameObj.get();
    if (!flame || !play) return;
    Vector3 scale = flame->transform.localScale();
    if (on && force) {
        if (force->Max <= 0) return;
        if (!flame->activeSelf()) flame->SetActive(true);
        // The added 1 leaves a small flame even at zero force. A force of 49 out of 100 aims at
        // 0.5, and the random factor, drawn anew each step, makes it flicker between 0.45 and
        // 0.55.
        float target = (force->Value + 1) / force->Max * Random::Range(0.9f, 1.1f);
        flame->transform.SetLocalScale(
            Vector3::Lerp(scale, Vector3{target, target, target}, std::min(1.f, dt * 5)));
    } else {
        // Shrinks three times as fast as it grows, and the object stays active. Capping the share
        // at 1 keeps a long step from overshooting.
        flame->transform.SetLocalScale(Vector3::Lerp(scale, Vector3{}, std::min(1.f, dt * 15)));
    }
}

std::vector<std::pair<std::string, double>> JetEngine::LiveState() const {
    namespace St = S::State;
    auto sw = partData->GetSetting(S::kControlSwitch);
    Object* flame = flameObj.get();
    // The switch is read now but the force is the last step's, so outside play this can show on
    // with no force.
    return {{St::kOn, sw && sw->Value == 1 ? 1 : 0},
            {St::kForceX, pushed.x},
            {St::kForceY, pushed.y},
            {St::kForce, pushed.magnitude()},
            {St::kTorque, turned},
            {St::kFlame, flame && flame->activeSelf() ? flame->transform.localScale().y : 0}};
}

}  // namespace bw
