#pragma once
#include <array>
#include <memory>

#include "game/core/Part.h"
#include "game/parts/propulsion/PropulsionSettings.h"

namespace bw {

class Object;

/// An outboard motor: its screw turns whenever a switch is on, but it pushes (along its right
/// axis, forward; against it, reverse) only while it is under water.
class BoatMotor : public Part {
public:
    /// Every setting the class reads.
    static constexpr std::array kSettingsRead = {PropulsionSettings::kForwardControlSwitch,
                                                 PropulsionSettings::kReverseControlSwitch,
                                                 PropulsionSettings::kEnginePower};
    /// The mounted switches: forward (`partSwitches[0]`), reverse (`[1]`).
    Ref<Switch> forwardSwitch, reverseSwitch;
    /// The screw, turning about its local x axis.
    Ref<Object> propTx;
    /// The force added this physics step.
    Vector2 pushed;
    /// Whether the water reached it at the last step it ran.
    bool submerged = false;

    void RestoreFromData(std::shared_ptr<PartData> d) override;
    bool RunsAtmosphereRule() const override { return false; }
    std::vector<std::pair<std::string, double>> LiveState() const override;

protected:
    void OnPartStart() override;
    void OnPartFixedStep() override;
};

}  // namespace bw
