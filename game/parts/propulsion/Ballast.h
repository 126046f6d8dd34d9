#pragma once
#include <array>

#include "game/core/Part.h"
#include "game/core/PartSettingNames.h"
#include "game/parts/propulsion/PropulsionSettings.h"

namespace bw {

/// A float: pushes straight up by its "Buoyancy" while under water, and does nothing in air
/// (air drag and gravity are left as they are).
class Ballast : public Part {
public:
    /// Every setting the class reads.
    static constexpr std::array kSettingsRead = {PropulsionSettings::kBuoyancy};
    /// The push added this physics step.
    float pushed = 0;
    bool submerged = false;

    bool RunsAtmosphereRule() const override { return false; }
    std::vector<std::pair<std::string, double>> LiveState() const override;

protected:
    void OnPartFixedStep() override;
};

}  // namespace bw
