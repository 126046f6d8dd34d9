/*
 * Drives each door's hinge motor from the door switch, writing to a joint only when something
 * differs.
 */
#include "game/parts/riders/Cabin.h"

#include "engine/physics2d/HingeJoint2D.h"

namespace bw {

void Cabin::VehicleStep() {
    const bool open = On(RiderSettings::kControlDoor);
    for (CabinDoor& d : Doors) {
        HingeJoint2D* h = d.HingeJoint.get();
        if (!h) continue;
        // Closing is the same motor run backwards: 50 opens, -50 closes. The motor stays on either
        // way.
        float speed = open ? d.MotorSpeedOpen : -d.MotorSpeedOpen;
        if (!h->useMotor()) h->SetUseMotor(true);
        JointMotor2D m = h->motor();
        if (m.motorSpeed != speed || m.maxMotorTorque != kDoorTorque)
            h->SetMotor({speed, kDoorTorque});
    }
}

std::vector<std::pair<std::string, double>> Cabin::VehicleState() const {
    return {{RiderSettings::State::kDoors, On(RiderSettings::kControlDoor) ? 1 : 0}};
}

}  // namespace bw
