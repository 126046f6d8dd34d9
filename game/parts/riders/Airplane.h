#pragma once
#include <array>
#include <vector>

#include "game/parts/riders/Vehicle.h"

namespace bw {

/// A propeller airplane: while "Control Switch" is on its propeller pulls it along its nose with
/// "Thrust" per unit of its mass (less in thin air, none without air); its wings lift it from
/// the angle the air meets them at and the square of its speed. Its rider turns it.
class Airplane : public Vehicle {
public:
    /// Every setting the class reads.
    static constexpr std::array kSettingsRead = {
        RiderSettings::kControlSwitch, RiderSettings::kThrust, RiderSettings::kTiltControl,
        RiderSettings::kPersonID};
    /// The largest lift either way, force units: beyond it a fast dive would be turned so hard
    /// in one step that the next step turns it back harder still.
    static constexpr float kMaxLift = 3000;
    /// Torque of full tilt per unit of mass.
    static constexpr float kTiltTorque = 25;
    /// The on-part switch of "Control Switch".
    Ref<Switch> forwardSwitch;
    /// The wheels: braked while the engine is off, free to roll while it runs.
    std::vector<Ref<Collider2D>> gear;
    /// The propeller's picture, turned about its long axis as it spins.
    Ref<Object> propsTx;
    /// The push now, per unit of mass (eases toward the wanted push).
    float powerNow = 0;
    /// The lift added at the last step, along the airplane's up axis.
    float lift = 0;

    /// The lift of wings meeting the air at `alpha` radians at `speed` in air of drag `airDrag`,
    /// kept within ±`cap`; 0 when not finite.
    static float Lift(float alpha, float speed, float airDrag, float cap);
    /// Adds the lift of body 0's motion through the air and answers it.
    static float AddLift(Part& p, float cap);

protected:
    void VehicleStep() override;
    std::vector<std::pair<std::string, double>> VehicleState() const override;

private:
    float propAngle_ = 0;
};

}  // namespace bw
