#pragma once
#include <array>
#include <memory>

#include "game/core/Part.h"
#include "game/parts/motors/MotorSettings.h"

namespace bw {

class AudioSource;

class SliderJoint2D;

/// A carriage on a rail driven by the rail's motor: "Motor Right" slides it toward the upper
/// end, "Motor Left" toward the lower one, both together hold it where it is. Each end has an
/// antenna that is on while the carriage stands at it, and the motor never pushes into the end
/// it stands at.
class SlidingMotor : public Part {
public:
    static constexpr std::array kSettingsRead = {
        MotorSettings::kMotorRight, MotorSettings::kMotorLeft, MotorSettings::kMotorSpeed};
    /// How close to an end (units) counts as standing at it.
    static constexpr float kStopReach = 0.01f;
    /// The motor's largest force (N).
    static constexpr float kMaxForce = 20000;

    /// The carriage's slider joint (on the carriage, tied to the rail), with its limits.
    Ref<SliderJoint2D> sliderJoint2D;
    Ref<Switch> switchRight, switchLeft;
    Ref<FloatHandle> speedHandle;
    /// The carriage (the part's second body).
    Ref<Object> slideHandle;
    /// The motor is engaged this step.
    bool useMotor = false;
    std::shared_ptr<PartSetting> speedSetting, settingSwitchRight, settingSwitchLeft;

    /// The carriage's place along the rail (units from the rail's middle, + toward the upper end).
    float SlidePosition() const;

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
};

}  // namespace bw
