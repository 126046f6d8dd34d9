#pragma once
#include <array>

#include "engine/math/Vector2.h"
#include "game/parts/riders/Vehicle.h"

namespace bw {

class TargetJoint2D;

/// A flying saucer: while "Control Switch" is on it holds level at the point where it was
/// switched on, against gravity, and "Move Control" moves that point by up to "Move Speed" units
/// per physics step.
class UFO : public Vehicle {
public:
    /// Every setting the class reads.
    static constexpr std::array kSettingsRead = {
        RiderSettings::kControlSwitch, RiderSettings::kMoveControl, RiderSettings::kMoveSpeed,
        RiderSettings::kPersonID};
    /// The on-part switch of "Control Switch".
    Ref<Switch> controlSwitch;
    /// Pulls body 0 toward `targetP` while hovering.
    Ref<TargetJoint2D> targetJoint2D;
    /// The point held, world units.
    Vector2 targetP;

protected:
    void ApplyRecord() override;
    void VehicleStep() override;
    std::vector<std::pair<std::string, double>> VehicleState() const override;
};

}  // namespace bw
