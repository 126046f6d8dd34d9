#pragma once
#include <array>
#include <memory>

#include "game/core/Part.h"
#include "game/parts/motors/MotorSettings.h"

namespace bw {

class AudioSource;

class SliderJoint2D;
class SpringJoint2D;

/// A cylinder whose head rides out on a spring: switched on it extends to "Piston Distance",
/// off it pulls back to its shortest length; "Piston Power" is the spring's frequency and
/// "Piston Bounciness" 1 minus its damping ratio.
class Piston : public Part {
public:
    static constexpr std::array kSettingsRead = {
        MotorSettings::kControlSwitch, MotorSettings::kPistonDistance, MotorSettings::kPistonPower,
        MotorSettings::kPistonBounciness};
    /// The head's shortest distance from the base (units): retracted, and the least extension.
    static constexpr float kRetracted = 0.2f;
    /// The head speed (units/s) above which it hisses.
    static constexpr float kHissSpeed = 0.3f;

    Ref<Switch> powerSwitch;
    Ref<FloatHandle> distanceHandle, powerHandle, bouncinessHandle;
    /// The rod from the base to the head, stretched to the head every step.
    Ref<Object> pistonShaftTx;
    /// The head (the part's second body).
    Ref<Object> pistonHead;
    Ref<SpringJoint2D> pistonJoint;
    Ref<SliderJoint2D> sliderJoint;
    std::shared_ptr<PartSetting> switchSetting, powerSetting, distanceSetting, bouncinessSetting;

    /// "Piston Distance" as the piston uses it: never shorter than retracted (a smaller value,
    /// or one that is no number, holds at the retracted length).
    float Extended() const;

    /// The loop it plays while it works in play (may be absent).
    Ref<AudioSource> sound;

    void RestoreFromData(std::shared_ptr<PartData> d) override;
    std::vector<std::pair<std::string, double>> LiveState() const override;

protected:
    void OnPartStart() override;
    void OnPartFixedStep() override;

private:
    void Bind();
};

}  // namespace bw
