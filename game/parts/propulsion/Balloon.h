#pragma once
#include <array>
#include <memory>

#include "game/core/Part.h"
#include "game/core/PartSettingNames.h"
#include "game/parts/propulsion/PropulsionSettings.h"

namespace bw {

/// Lifts straight up with the air around it (less with height, none in space or without air)
/// and bursts when carried well into the thin air.
class Balloon : public Part {
public:
    /// Every setting the class reads.
    static constexpr std::array kSettingsRead = {PropulsionSettings::kBalloonForce};
    /// False: the balloon keeps rising with ever less lift instead of bursting.
    bool PopAtAtmosphereBreak = true;
    /// Set when it burst; the part is gone at the end of that frame.
    bool popped = false;
    /// The lift added this physics step.
    float lift = 0;
    /// The air factor at the last step in play.
    float airFactor = 1;

    /// Bursts the balloon: the part is removed.
    void Pop();
    bool RunsAtmosphereRule() const override { return false; }
    std::vector<std::pair<std::string, double>> LiveState() const override;

protected:
    void OnPartStart() override;
    void OnPartFixedStep() override;
};

}  // namespace bw
