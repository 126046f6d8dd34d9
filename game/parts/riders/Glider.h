#pragma once
#include <array>

#include "game/parts/riders/Vehicle.h"

namespace bw {

/// A glider: no engine, long wings that lift from the angle the air meets them at and the square
/// of its speed. Its rider turns it.
class Glider : public Vehicle {
public:
    /// Every setting the class reads.
    static constexpr std::array kSettingsRead = {RiderSettings::kPersonID};
    /// The largest lift either way, force units.
    static constexpr float kMaxLift = 2000;
    /// Shows the lift (not driven by the step).
    Ref<Object> liftIndicater;
    /// The lift added at the last step, along the glider's up axis.
    float lift = 0;

protected:
    void VehicleStep() override;
    std::vector<std::pair<std::string, double>> VehicleState() const override;
};

}  // namespace bw
