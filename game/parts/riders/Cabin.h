#pragma once
#include <array>
#include <vector>

#include "game/parts/riders/Vehicle.h"

namespace bw {

class HingeJoint2D;

/// One door of a cabin: its hinge and how fast it opens (degrees/s; the sign says which way).
struct CabinDoor {
    Ref<HingeJoint2D> HingeJoint;
    float MotorSpeedOpen = 50;
};

/// A cabin with doors that open while "Control Door" is on; a person inside may sit down. The
/// rider is not kept in the project, and getting up leaves the person where it stands.
class Cabin : public Vehicle {
public:
    /// Every setting the class reads.
    static constexpr std::array kSettingsRead = {RiderSettings::kControlDoor};
    /// Largest torque of a door's motor.
    static constexpr float kDoorTorque = 10000;
    /// The on-part switch of "Control Door".
    Ref<Switch> doorSwitch;
    std::vector<CabinDoor> Doors;

protected:
    void VehicleStep() override;
    std::vector<std::pair<std::string, double>> VehicleState() const override;
};

}  // namespace bw
