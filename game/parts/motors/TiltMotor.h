#pragma once
#include <array>

#include "game/core/Part.h"
#include "game/parts/motors/MotorSettings.h"

namespace bw {

/// Turns its body by its steering: torque −"Tilt Force" × "Tilt Control" each step (a positive
/// steer turns it clockwise).
class TiltMotor : public Part {
public:
    static constexpr std::array kSettingsRead = {MotorSettings::kTiltControl,
                                                 MotorSettings::kTiltForce};
    /// The torque added at the last step (N·m, counter-clockwise positive).
    float applied = 0;

    std::vector<std::pair<std::string, double>> LiveState() const override;

protected:
    void OnPartFixedStep() override;
};

}  // namespace bw
