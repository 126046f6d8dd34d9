#pragma once
#include <array>

#include "game/parts/riders/Vehicle.h"

namespace bw {

/// A helicopter: while "Control Switch" is on its rotor lifts it along its own up axis with
/// "Helicoptor Force" per unit of its mass; it tilts (its rider, "Tilt Control") to fly sideways.
class Helicoptor : public Vehicle {
public:
    /// Every setting the class reads.
    static constexpr std::array kSettingsRead = {
        RiderSettings::kControlSwitch, RiderSettings::kHelicoptorForce, RiderSettings::kTiltControl,
        RiderSettings::kPersonID};
    static constexpr float kTiltTorque = 25;
    /// The on-part switch of "Control Switch".
    Ref<Switch> powerSwitch;
    /// The rotor's picture, turned about the mast.
    Ref<Object> CoptorBlades;
    /// The lift now, per unit of mass (eases toward the wanted lift).
    float powerNow = 0;

protected:
    void VehicleStep() override;
    std::vector<std::pair<std::string, double>> VehicleState() const override;

private:
    float rotorAngle_ = 0;
};

}  // namespace bw
