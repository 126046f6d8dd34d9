#pragma once
#include <array>
#include <memory>

#include "game/core/Part.h"
#include "game/parts/motors/MotorSettings.h"

namespace bw {

class SliderJoint2D;
class SpringJoint2D;

/// A spring on a guide whose rest length, stiffness and bounce follow its settings: rest length
/// "Spring Distance" + 0.5, frequency "Spring Power", damping ratio 1 − "Spring Bounciness".
class DynamicSpring : public Part {
public:
    static constexpr std::array kSettingsRead = {MotorSettings::kSpringDistance,
                                                 MotorSettings::kSpringPower,
                                                 MotorSettings::kSpringBounciness};
    /// Added to "Spring Distance" for the rest length, and the shortest the spring closes to.
    static constexpr float kBaseLength = 0.5f, kShortest = 0.4f;

    /// The coil from the base to the head, stretched to the head every step.
    Ref<Object> springMeshTx;
    /// The head (the part's second body).
    Ref<Object> springHead;
    Ref<SpringJoint2D> springJoint;
    Ref<SliderJoint2D> sliderJoint;
    std::shared_ptr<PartSetting> powerSetting, distanceSetting, bouncinessSetting;

    /// The rest length in use: "Spring Distance" + 0.5, never below the shortest.
    float RestLength() const;

    void RestoreFromData(std::shared_ptr<PartData> d) override;
    std::vector<std::pair<std::string, double>> LiveState() const override;

protected:
    void OnPartStart() override;
    void OnPartFixedStep() override;

private:
    void Bind();
};

}  // namespace bw
