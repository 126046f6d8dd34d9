#pragma once
#include <array>

#include "game/core/Part.h"
#include "game/core/PartSettingNames.h"
#include "game/parts/propulsion/PropulsionSettings.h"

namespace bw {

/// Lifts along its own up axis from the angle at which the air meets it and the square of its
/// speed, scaled by its size; the lift is limited to ±`kMaxLift`.
class Wing : public Part {
public:
    /// Every setting the class reads.
    static constexpr std::array kSettingsRead = {PartSettingNames::kSetScale};
    static constexpr float kMaxLift = 500;
    /// The angle of attack at the last step, radians (0 moving straight along the chord).
    float angleOfAttack = 0;
    /// The lift added at the last step, along the wing's up axis.
    float lift = 0;

    /// The lift of a wing of size `scale` meeting the air at `alpha` radians at `speed`, in air
    /// of drag `airDrag`.
    static float Lift(float alpha, float speed, float airDrag, float scale);
    /// The angle of attack of a wing turned by `rotationDeg` moving at `velocity`. Moving
    /// backwards the trailing edge leads, so the angle is measured from that edge.
    static float AngleOfAttack(Vector2 velocity, float rotationDeg);

    void RestoreFromData(std::shared_ptr<PartData> d) override;
    bool RunsAtmosphereRule() const override { return false; }
    std::vector<std::pair<std::string, double>> LiveState() const override;

protected:
    void OnPartStart() override;
    void OnPartFixedStep() override;

private:
    void SetSize();
};

}  // namespace bw
