#pragma once
#include <array>
#include <memory>

#include "game/core/Part.h"
#include "game/core/PartSettingNames.h"
#include "game/parts/propulsion/PropulsionSettings.h"

namespace bw {

class Object;

/// Pulls along its up axis (or against it) with a force of its power per unit of its own mass,
/// weaker as the air thins; its blades turn while it pulls. A record with a single "Control
/// Switch" pulls forward only.
class Propeller : public Part {
public:
    /// Every setting the class reads.
    static constexpr std::array kSettingsRead = {
        PropulsionSettings::kControlSwitchForward, PropulsionSettings::kControlSwitchReverse,
        PropulsionSettings::kControlSwitch, PropulsionSettings::kPropellerPower,
        PartSettingNames::kSetScale};
    /// The turning blades (may be absent).
    Ref<Object> bladesTx;
    /// The mounted switches: forward (`partSwitches[0]`) and reverse (`[1]`).
    Ref<Switch> powerSwitchUp, powerSwitchDown;
    /// The force added this physics step.
    Vector2 pushed;

    void RestoreFromData(std::shared_ptr<PartData> d) override;
    bool RunsAtmosphereRule() const override { return false; }
    std::vector<std::pair<std::string, double>> LiveState() const override;

protected:
    void OnPartStart() override;
    void OnPartFixedStep() override;

private:
    void Bind();
    void SetSize();
    /// The single-switch form: forward only, no reverse, no size of its own.
    bool SingleSwitch() const;
};

}  // namespace bw
