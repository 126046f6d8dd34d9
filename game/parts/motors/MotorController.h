#pragma once
#include <array>
#include <memory>
#include <vector>

#include "game/core/Part.h"
#include "game/core/PartSettingNames.h"
#include "game/parts/motors/MotorSettings.h"

namespace bw {

class AudioSource;

class DynamicJoint;
class JointData;

/// Switches the motors of the joints it names on and off: while its switch is on every listed
/// joint turns at "Motor Speed" (written each step, so a new speed holds from the next step);
/// the step after the switch goes off each of them is released once and then left alone.
class MotorController : public Part {
public:
    static constexpr std::array kSettingsRead = {
        MotorSettings::kControlSwitch, MotorSettings::kSelectMotors, MotorSettings::kMotorSpeed,
        PartSettingNames::kSetScale};
    /// The mounted switch (also `partSwitches[0]`).
    Ref<Switch> ourSwitch;
    /// "Select Motors", looked up when first needed.
    std::shared_ptr<PartSetting> jointsSetting;
    /// The listed joints found in the world, in the world's order.
    std::vector<Ref<DynamicJoint>> ourJoints;
    /// The switch was on at the previous step.
    bool lastOn = false;
    /// Joint releases made so far (each listed joint once per switch-off); for automation.
    int releases = 0;

    /// Finds the listed joints among the world's joint objects, in the order the world keeps them.
    void AssignJoints();

    /// The loop it plays while it works in play (may be absent).
    Ref<AudioSource> sound;

    void RestoreFromData(std::shared_ptr<PartData> d) override;
    bool RunsAtmosphereRule() const override { return false; }
    std::vector<std::pair<std::string, double>> LiveState() const override;

protected:
    void OnPartStart() override;
    void OnPartFixedStep() override;

private:
    void Bind();
    /// Motor off on every resolved joint that the list no longer names (it was driven).
    void ReleaseUnlisted(const std::vector<int>& listed);
};

}  // namespace bw
