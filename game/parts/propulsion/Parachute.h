#pragma once
#include <array>
#include <memory>

#include "game/core/Part.h"
#include "game/parts/propulsion/PropulsionSettings.h"

namespace bw {

class Object;

/// Opens while its switch is on and it is falling or flying: a thick drag on its body and a small
/// pull against its motion. Once the machine is (nearly) at rest it folds, turns its switch off,
/// and will not open again for `kCooldown` seconds.
class Parachute : public Part {
public:
    /// Every setting the class reads.
    static constexpr std::array kSettingsRead = {PropulsionSettings::kControlSwitch};
    /// Seconds a folded parachute stays folded; speed at or below which it folds, units/s; the
    /// drag of an open canopy.
    static constexpr float kCooldown = 3, kFoldSpeed = 1, kOpenDrag = 5;
    /// The mounted switch (also `partSwitches[0]`).
    Ref<Switch> deploySwitch;
    /// The canopy with its cords (what the opening animation shows), and the packed bundle.
    Ref<Object> canopy, pack;
    /// Seconds left before it may open again (run time only).
    float deployCooldown = 0;
    /// Open at the last step.
    bool deployed = false;

    void RestoreFromData(std::shared_ptr<PartData> d) override;
    bool RunsAtmosphereRule() const override { return false; }
    std::vector<std::pair<std::string, double>> LiveState() const override;
    void Update() override;

protected:
    void OnPartStart() override;
    void OnPartFixedStep() override;
};

}  // namespace bw
