/*
 * Each physics step turns the switch settings and the power into a force along the part's up axis,
 * and records the sum in `pushed` for the live state to report. Records come in two forms, told
 * apart by which switch setting they hold, and binding, sizing, stepping and reporting all ask
 * `SingleSwitch` which one applies. The record must be in place before any of them runs, so a
 * restore sets it first.
 */
#include "game/parts/propulsion/Propeller.h"

#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Object.h"
#include "game/core/WorldController.h"
#include "game/logic/MountedSignals.h"
#include "game/logic/Switch.h"
#include "game/parts/propulsion/AirFactor.h"
#include "game/records/PartSetting.h"

namespace bw {

namespace {
// Degrees the blades turn per step at full power.
constexpr float kBladeDegrees = 75;
}  // namespace

bool Propeller::SingleSwitch() const {
    return partData->GetSetting(PropulsionSettings::kControlSwitch) != nullptr;
}

void Propeller::Bind() {
    // Binding by hand is needed here because two switches are mounted but the record has one
    // setting for them.
    if (SingleSwitch()) {
        // Only the forward switch shows the single setting; nothing is bound to the reverse.
        if (auto s = partData->GetSetting(PropulsionSettings::kControlSwitch); s && powerSwitchUp)
            BindSwitch(*powerSwitchUp, s);
        return;
    }
    BindMountedSwitches(*this);
}

void Propeller::OnPartStart() {
    Bind();
    if (!SingleSwitch()) SetSize();
}

void Propeller::RestoreFromData(std::shared_ptr<PartData> d) {
    SetPartData(std::move(d));
    ResetToLastKnown();
    Bind();
    if (!SingleSwitch()) SetSize();
    RestoreControls();
}

// A missing setting counts as scale 1. The texture repeat grows with the part, so at scale 2 the
// pattern repeats twice as often and keeps its grain. This writes to the shared material, which is
// why the builder gives a propeller its own copy.
void Propeller::SetSize() {
    auto s = partData->GetSetting(PartSettingNames::kSetScale);
    float v = s ? s->Value : 1;
    transform().SetLocalScale({v, v, v});
    if (MeshRenderer* mr = GetMeshRenderer(); mr && mr->sharedMaterial)
        mr->sharedMaterial->mainTextureScale = {v, v};
}

void Propeller::OnPartFixedStep() {
    // Cleared before the early return, so an idle propeller reports no force.
    pushed = {};
    auto power = partData->GetSetting(PropulsionSettings::kPropellerPower);
    if (!power || power->Value == 0) return;  // idle: not even the air acts on it
    auto* w = WorldController::instance;
    bool play = w && w->playState == PlayState::Play;
    Rigidbody2D* body = partBodies.empty() ? nullptr : partBodies[0].get();
    bool single = SingleSwitch();
    auto forward = partData->GetSetting(single ? PropulsionSettings::kControlSwitch
                                               : PropulsionSettings::kControlSwitchForward);
    auto reverse =
        single ? nullptr : partData->GetSetting(PropulsionSettings::kControlSwitchReverse);
    // A template whose largest power is not positive turns no blades (no share to show).
    float spin = power->Max > 0 ? power->Value / power->Max : 0;
    float air =
        w ? AirFactor(transform().position().y, w->AtmosphereFadeOutStart, w->AtmosphereFadeOutEnd)
          : 1;
    Vector3 up3 = transform().up();
    Vector2 up{up3.x, up3.y};
    // Both switches may be on: the two forces then cancel, `pushed` sums to zero and the blades
    // turn forward and back by the same angle. With power 20 of 40, mass 0.5 and full air, one
    // switch gives a force of 10 and turns the blades 37.5 degrees a step.
    auto pull = [&](const std::shared_ptr<PartSetting>& s, float sign) {
        if (!s || !play || s->Value <= 0 || !body) return;
        Vector2 f = up * (sign * air * power->Value * body->mass());
        body->AddForce(f);
        pushed += f;
        if (spin > 0 && bladesTx)
            bladesTx->transform.Rotate({0, 1, 0}, sign * spin * kBladeDegrees);
    };
    pull(forward, 1);
    pull(reverse, -1);
    RegularPressure();
}

std::vector<std::pair<std::string, double>> Propeller::LiveState() const {
    namespace S = PropulsionSettings::State;
    // Reports the switch, not the push: with the power at 0 this can be 1 while the forces are 0.
    auto on = [&](const char* name) {
        auto s = partData->GetSetting(name);
        return s && s->Value > 0 ? 1.0 : 0.0;
    };
    return {{S::kOn, on(SingleSwitch() ? PropulsionSettings::kControlSwitch
                                       : PropulsionSettings::kControlSwitchForward)},
            {S::kReverse, SingleSwitch() ? 0.0 : on(PropulsionSettings::kControlSwitchReverse)},
            {S::kForceX, pushed.x},
            {S::kForceY, pushed.y},
            {S::kForce, pushed.magnitude()}};
}

}  // namespace bw
