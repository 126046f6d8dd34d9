/*
 * Turns the piston's settings into joint values on every fixed step: travel limits for the slider,
 * and rest length, frequency and damping for the spring that moves the head. Bind looks the
 * settings up once and the step reads them through those kept pointers, so Bind has to run again
 * whenever the part gets another record. The switch only changes the spring's rest length; the
 * physics then carries the head there, and the rod, sound and reported state follow from where the
 * head is.
 */
#include "game/parts/motors/Piston.h"

#include <algorithm>
#include <cmath>

#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics2d/SliderJoint2D.h"
#include "engine/physics2d/SpringJoint2D.h"
#include "engine/scene/Object.h"
#include "game/core/WorldController.h"
#include "game/logic/FloatHandle.h"
#include "game/logic/MountedSignals.h"
#include "game/parts/motors/MotorJoints.h"
#include "game/parts/propulsion/PropulsionSounds.h"
#include "game/parts/switches/SignalMounts.h"
#include "game/records/PartSetting.h"

namespace bw {

namespace {

// A spring's frequency and damping ratio from settings a file may carry out of range: never
// negative, never no number (the joint would refuse them at every step).
float NotNegative(const std::shared_ptr<PartSetting>& s, float fallback) {
    // A missing, infinite or not-a-number value gives the fallback, and -2 gives 0.
    float v = s ? s->Value : fallback;
    return std::isfinite(v) ? std::max(v, 0.f) : fallback;
}

}  // namespace

void Piston::OnPartStart() { Bind(); }

void Piston::RestoreFromData(std::shared_ptr<PartData> d) {
    SetPartData(std::move(d));
    ResetToLastKnown();
    // Must come after SetPartData, since Bind reads partData; without it the step would go on
    // reading the settings of the previous record.
    Bind();
    RestoreControls();
}

void Piston::Bind() {
    BindMountedSwitches(*this);
    switchSetting = partData->GetSetting(MotorSettings::kControlSwitch);
    distanceSetting = partData->GetSetting(MotorSettings::kPistonDistance);
    powerSetting = partData->GetSetting(MotorSettings::kPistonPower);
    bouncinessSetting = partData->GetSetting(MotorSettings::kPistonBounciness);
    if (FloatHandle* h = distanceHandle.get()) BindHandle(*h, distanceSetting);
    if (FloatHandle* h = powerHandle.get()) BindHandle(*h, powerSetting);
    if (FloatHandle* h = bouncinessHandle.get()) BindHandle(*h, bouncinessSetting);
}

float Piston::Extended() const {
    float d = distanceSetting ? distanceSetting->Value : kRetracted;
    return std::isfinite(d) ? std::max(d, kRetracted) : kRetracted;
}

void Piston::OnPartFixedStep() {
    ShowMountedSwitches(*this);
    float extended = Extended();
    if (SliderJoint2D* s = sliderJoint.get()) {
        AimUnbuiltSlider(*s, *this, 90);
        // The upper limit stays at the full extension even when switched off, so the head can
        // travel back from there. Extended never returns less than kRetracted, which keeps the
        // limits in order.
        SetSliderLimits(*s, kRetracted, extended);
    }
    if (Object* shaft = pistonShaftTx.get(); shaft && pistonHead)
        shaft->transform.SetLocalScale({1, LocalDistance(*this, *pistonHead), 1});
    SpringJoint2D* j = pistonJoint.get();
    // A hiss of air while the head travels.
    auto* world = WorldController::instance;
    SliderJoint2D* s = sliderJoint.get();
    const float speed = s ? std::fabs(s->jointSpeed()) : 0;
    // Runs before the return below, so the sound is updated even without a spring joint. The level
    // grows with speed up to a cap: 1 unit/s gives 0.2, and 4 units/s or more gives 0.5.
    PropulsionSounds::Drive(sound.get(),
                            world && world->playState == PlayState::Play && speed > kHissSpeed,
                            std::min(0.5f, 0.1f + speed * 0.1f));
    if (!j) return;
    bool on = switchSetting && switchSetting->Value == 1;
    // Bounciness 0.3 gives damping 0.7; anything above 1 gives 0 instead of a negative ratio.
    float damping = std::max(0.f, 1 - NotNegative(bouncinessSetting, 0));
    // Waking depends on SetSpring's answer, because a body woken on every step could never come to
    // rest and sleep.
    if (SetSpring(*j, on ? extended : kRetracted, NotNegative(powerSetting, 0), damping))
        WakeMainBody(*this);
}

std::vector<std::pair<std::string, double>> Piston::LiveState() const {
    namespace S = MotorSettings::State;
    SpringJoint2D* j = pistonJoint.get();
    return {{S::kOn, switchSetting && switchSetting->Value == 1 ? 1 : 0},
            {S::kExtension, pistonHead ? LocalDistance(*this, *pistonHead) : 0},
            {S::kDistance, j ? j->distance() : 0},
            {S::kFrequency, j ? j->frequency() : 0},
            {S::kDamping, j ? j->dampingRatio() : 0}};
}

}  // namespace bw
