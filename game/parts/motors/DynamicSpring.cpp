/*
 * Each fixed step turns three settings into a rest length, slider limits, coil stretch and spring
 * values. Start and restore both go through Bind, which caches the setting objects the step then
 * reads, so a value changed in place takes effect at the next step. The main body is woken only
 * when a spring value differed.
 */
#include "game/parts/motors/DynamicSpring.h"

#include <algorithm>
#include <cmath>

#include "engine/physics2d/SliderJoint2D.h"
#include "engine/physics2d/SpringJoint2D.h"
#include "engine/scene/Object.h"
#include "game/parts/motors/MotorJoints.h"
#include "game/records/PartSetting.h"

namespace bw {

void DynamicSpring::OnPartStart() { Bind(); }

void DynamicSpring::RestoreFromData(std::shared_ptr<PartData> d) {
    SetPartData(std::move(d));
    ResetToLastKnown();
    // Comes after SetPartData because Bind looks the settings up in the new partData.
    Bind();
    RestoreControls();
}

void DynamicSpring::Bind() {
    distanceSetting = partData->GetSetting(MotorSettings::kSpringDistance);
    powerSetting = partData->GetSetting(MotorSettings::kSpringPower);
    bouncinessSetting = partData->GetSetting(MotorSettings::kSpringBounciness);
}

float DynamicSpring::RestLength() const {
    // A distance of 1 gives 1.5; -0.3 would give 0.2 and is raised to 0.4. NaN is caught first,
    // since std::max(NaN, kShortest) would return NaN.
    float d = distanceSetting ? distanceSetting->Value + kBaseLength : kBaseLength;
    return std::isfinite(d) ? std::max(d, kShortest) : kShortest;
}

void DynamicSpring::OnPartFixedStep() {
    float rest = RestLength();
    if (SliderJoint2D* s = sliderJoint.get()) {
        AimUnbuiltSlider(*s, *this, 90);
        SetSliderLimits(*s, kShortest, rest);
    }
    if (Object* coil = springMeshTx.get(); coil && springHead)
        coil->transform.SetLocalScale({1, LocalDistance(*this, *springHead), 1});
    SpringJoint2D* j = springJoint.get();
    if (!j) return;
    float power = powerSetting ? powerSetting->Value : 0;
    float bounce = bouncinessSetting ? bouncinessSetting->Value : 0;
    power = std::isfinite(power) ? std::max(power, 0.f) : 0;
    // Bounciness 0.5 gives a ratio of 0.5, and 1 or more gives 0, never a negative one.
    float damping = std::isfinite(bounce) ? std::max(0.f, 1 - bounce) : 1;
    if (SetSpring(*j, rest, power, damping)) WakeMainBody(*this);
}

std::vector<std::pair<std::string, double>> DynamicSpring::LiveState() const {
    namespace S = MotorSettings::State;
    SpringJoint2D* j = springJoint.get();
    return {{S::kLength, springHead ? LocalDistance(*this, *springHead) : 0},
            {S::kDistance, j ? j->distance() : 0},
            {S::kFrequency, j ? j->frequency() : 0},
            {S::kDamping, j ? j->dampingRatio() : 0}};
}

}  // namespace bw
