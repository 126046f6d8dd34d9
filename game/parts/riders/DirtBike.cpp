#include "game/parts/riders/DirtBike.h"

#include <algorithm>

#include "engine/physics2d/HingeJoint2D.h"
#include "engine/scene/Time.h"

namespace bw {

namespace S = RiderSettings;

namespace {

// Writes the motor only when it changes: every write wakes the joint's bodies.
void Drive(HingeJoint2D& h, bool on, float speed) {
    if (h.useMotor() != on) h.SetUseMotor(on);
    if (!on) return;
    JointMotor2D m = h.motor();
    if (m.motorSpeed != speed || m.maxMotorTorque != DirtBike::kWheelTorque)
        h.SetMotor({speed, DirtBike::kWheelTorque});
}

}  // namespace

void DirtBike::VehicleStep() {
    const float dt = time().fixedDeltaTime;
    float power = Number(S::kEnginePower);
    engaged = false;
    float a = 0;
    if (On(S::kForwardControlSwitch)) {
        engaged = true;
        a = -power;
    }
    if (On(S::kReverseControlSwitch)) {
        engaged = true;
        a += power;
    }
    rpm += (a - rpm) * std::min(1.f, dt);
    // The brake holds both wheels still; the drive waits under it.
    const bool brake = On(S::kBrakeControlSwitch);
    for (auto& h : backWheelHinges)
        if (HingeJoint2D* j = h.get()) Drive(*j, engaged || brake, brake ? 0 : -rpm);
    for (auto& h : frontWheelHinges)
        if (HingeJoint2D* j = h.get()) Drive(*j, brake, 0);
}

std::vector<std::pair<std::string, double>> DirtBike::VehicleState() const {
    return {{S::State::kRpm, rpm}, {S::State::kEngaged, engaged ? 1 : 0}};
}

}  // namespace bw
