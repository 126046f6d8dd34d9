/*
 * Turns the switch and force settings into a push, and lets the effects follow. OnPartFixedStep
 * first works out pushed, which stays zero unless the switch is on, a force setting and a body
 * exist and the game is in play. Sound and smoke follow pushed, so they stop with a pause, while
 * the flame follows the switch alone. LiveState reports pushed and the flame as the last step left
 * them.
 */
#include "game/parts/propulsion/Thruster.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/platform/Random.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"
#include "game/core/PartSettingNames.h"
#include "game/core/WorldController.h"
#include "game/logic/MountedSignals.h"
#include "game/parts/propulsion/PropulsionSettings.h"
#include "game/parts/propulsion/PropulsionSounds.h"
#include "game/records/PartSetting.h"

namespace bw {

namespace {

bool InPlay() {
    return WorldController::instance && WorldController::instance->playState == PlayState::Play;
}

}  // namespace

void Thruster::OnPartStart() {
    BindMountedSwitches(*this);
    ApplyScale();
}

void Thruster::RestoreFromData(std::shared_ptr<PartData> d) {
    // ApplyScale below reads partData, so the new data must be set before it.
    SetPartData(std::move(d));
    ResetToLastKnown();
    BindMountedSwitches(*this);
    ApplyScale();
    RestoreControls();
}

void Thruster::ApplyScale() {
    if (auto s = partData->GetSetting(PartSettingNames::kSetScale))
        transform().SetLocalScale({s->Value, s->Value, s->Value});
}

void Thruster::OnPartFixedStep() {
    // Cleared first so that a step without a push does not leave the previous force for LiveState
    // to report.
    pushed = {};
    auto sw = partData->GetSetting(PropulsionSettings::kControlSwitch);
    auto force = partData->GetSetting(PropulsionSettings::kThrustForce);
    bool on = sw && sw->Value == 1;
    Rigidbody2D* body = partBodies.empty() ? nullptr : partBodies[0].get();
    if (on && force && body && InPlay()) {
        Vector3 up = transform().up();
        pushed = Vector2{up.x, up.y} * force->Value;
        body->AddForce(pushed);
    }
    // Called when off too, since the flame needs further steps to shrink away. A missing force
    // setting passes a largest force of 0, which leaves a lit flame unchanged.
    StepFlame(on, force ? force->Value : 0, force ? force->Max : 0, time().fixedDeltaTime);
    // Loudness runs from 0.2 to 0.8 over the force range: 50 of 100 gives 0.5. Without a positive
    // largest force it is a fixed 0.5, which avoids dividing by zero.
    PropulsionSounds::Drive(
        sound.get(), pushed.magnitude() > 0,
        force && force->Max > 0 ? 0.2f + 0.6f * force->Value / force->Max : 0.5f);
    if (ParticleSystem* ps = smoke.get()) {
        bool puff = pushed.magnitude() > 0;
        if (puff && !ps->isPlaying()) ps->Play();
        if (!puff && ps->isPlaying()) ps->Stop();
        // Reading force without a null test is fine here: puff means pushed is not zero, which
        // needs a force setting.
        if (puff && force->Max > 0)
            ps->rateOverTime = 6 + 30 * std::clamp(force->Value / force->Max, 0.f, 1.f);
    }
}

// The flame grows toward its share of the largest force, flickering a little; a template whose
// largest force is not positive has no share to show, so its flame stays as it is.
void Thruster::StepFlame(bool on, float value, float max, float dt) {
    Object* flame = flameObj.get();
    if (!flame) return;
    Vector3 scale = flame->transform.localScale();
    if (on) {
        if (max <= 0) return;
        flame->SetActive(true);
        // At half force the target is 0.6 times the flicker, so 0.54 to 0.66. The added 0.1 keeps
        // a small flame at zero force.
        float target = (value / max + 0.1f) * Random::Range(0.9f, 1.1f);
        flame->transform.SetLocalScale(
            Vector3::Lerp(scale, Vector3{target, target, target}, std::min(1.f, dt * 15)));
        return;
    }
    // With a step of 0.02 s the flame halves each time, so one of scale 1 is gone after 11 steps.
    // Capping the share at 1 stops a long step from overshooting below zero.
    scale = Vector3::Lerp(scale, Vector3{}, std::min(1.f, dt * 25));
    // Shrinking by a fraction never reaches zero: a flame too small to see is gone.
    if (scale.magnitude() < 1e-3f) scale = {};
    flame->transform.SetLocalScale(scale);
    // The exact comparison works because tiny scales were set to exactly zero above.
    if (scale.magnitude() == 0) flame->SetActive(false);
}

std::vector<std::pair<std::string, double>> Thruster::LiveState() const {
    namespace S = PropulsionSettings::State;
    auto sw = partData->GetSetting(PropulsionSettings::kControlSwitch);
    Object* flame = flameObj.get();
    return {{S::kOn, sw && sw->Value == 1 ? 1 : 0},
            {S::kForceX, pushed.x},
            {S::kForceY, pushed.y},
            {S::kForce, pushed.magnitude()},
            {S::kFlame, flame && flame->activeSelf() ? flame->transform.localScale().y : 0}};
}

}  // namespace bw
