#pragma once
#include <array>
#include <memory>

#include "game/core/Part.h"
#include "game/core/PartSettingNames.h"
#include "game/parts/propulsion/PropulsionSettings.h"

namespace bw {

class AudioSource;
class Object;
class ParticleSystem;

/// Pushes its body along its own up axis while its switch is on, showing a flickering flame
/// sized by the force against the setting's `Max`.
class Thruster : public Part {
public:
    /// Every setting the class reads.
    static constexpr std::array kSettingsRead = {PropulsionSettings::kControlSwitch,
                                                 PropulsionSettings::kThrustForce,
                                                 PartSettingNames::kSetScale};
    /// The mounted input switch (also `partSwitches[0]`).
    Ref<Switch> powerSwitch;
    /// The flame below the nozzle; scaled toward the force while pushing, hidden when off.
    Ref<Object> flameObj;
    /// Smoke puffed while pushing, thicker the larger the force's share of `Max`.
    Ref<ParticleSystem> smoke;
    /// The sound it makes while it works (may be absent).
    Ref<AudioSource> sound;
    /// The force added this physics step (world units), zero while paused or off.
    Vector2 pushed;

    void RestoreFromData(std::shared_ptr<PartData> d) override;
    std::vector<std::pair<std::string, double>> LiveState() const override;

protected:
    void OnPartStart() override;
    void OnPartFixedStep() override;

private:
    void ApplyScale();
    void StepFlame(bool on, float value, float max, float dt);
};

}  // namespace bw
