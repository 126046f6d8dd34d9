/*
 * Turns two settings into a torque on the part's first body each physics step and keeps that
 * torque for LiveState.
 */
#include "game/parts/motors/TiltMotor.h"

#include <cmath>

#include "engine/physics2d/Rigidbody2D.h"
#include "game/records/PartSetting.h"

namespace bw {

void TiltMotor::OnPartFixedStep() {
    applied = 0;
    auto tilt = partData->GetSetting(MotorSettings::kTiltControl);
    auto force = partData->GetSetting(MotorSettings::kTiltForce);
    if (!tilt || tilt->Value == 0 || partBodies.empty() || !partBodies[0]) return;
    float torque = -((force ? force->Value : 0) * tilt->Value);
    // An infinite or NaN product never reaches the body, and the reported torque stays 0 for that
    // step.
    if (!std::isfinite(torque)) return;
    applied = torque;
    partBodies[0]->AddTorque(torque);
}

std::vector<std::pair<std::string, double>> TiltMotor::LiveState() const {
    return {{MotorSettings::State::kTorque, applied}};
}

}  // namespace bw
