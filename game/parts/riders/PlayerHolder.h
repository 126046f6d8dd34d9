#pragma once
#include <array>

#include "game/parts/riders/Vehicle.h"

namespace bw {

/// A seat: a person who walks up to it can sit down and get up again; it does nothing else.
class PlayerHolder : public Vehicle {
public:
    /// Every setting the class reads.
    static constexpr std::array kSettingsRead = {RiderSettings::kPersonID};
    /// Shows the riding pose on the seated person.
    bool RidingMount = true;

    bool RunsAtmosphereRule() const override { return false; }

protected:
    void ApplyRecord() override { ridingPose = RidingMount; }
};

}  // namespace bw
