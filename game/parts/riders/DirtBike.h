#pragma once
#include <array>
#include <vector>

#include "game/parts/riders/Vehicle.h"

namespace bw {

class HingeJoint2D;

/// A dirt bike: "Forward Control Switch" and "Reverse Control Switch" drive its back wheel's
/// motor, easing toward "Engine Power" degrees/s (both at once: toward a stop); "Brake Control
/// Switch" holds both wheels. Its rider leans it.
class DirtBike : public Vehicle {
public:
    /// Every setting the class reads.
    static constexpr std::array kSettingsRead = {
        RiderSettings::kForwardControlSwitch, RiderSettings::kReverseControlSwitch,
        RiderSettings::kBrakeControlSwitch, RiderSettings::kEnginePower, RiderSettings::kPersonID};
    /// Largest motor torque of a driven or braked wheel.
    static constexpr float kWheelTorque = 500;
    Ref<Switch> forwardSwitch, reverseSwitch, brakeSwitch;
    /// The wheels' hinges on the frame (their motors turn the wheels).
    std::vector<Ref<HingeJoint2D>> frontWheelHinges, backWheelHinges;
    /// The drive's motor speed now, degrees/s (eases toward the wanted speed).
    float rpm = 0;
    /// The back wheel's motor is driving at the last step.
    bool engaged = false;

protected:
    void VehicleStep() override;
    std::vector<std::pair<std::string, double>> VehicleState() const override;
};

}  // namespace bw
