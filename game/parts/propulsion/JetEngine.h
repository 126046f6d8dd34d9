#pragma once
#include <array>
#include <memory>

#include "game/core/Part.h"
#include "game/parts/propulsion/PropulsionSettings.h"

namespace bw {

class AudioSource;
class AudioSource;
class Object;
class ParticleSystem;

/// Pushes along its up axis while its switch is on, with a flame that swells with the force;
/// a tilt control turns it.
class JetEngine : public Part {
public:
    /// Every setting the class reads.
    static constexpr std::array kSettingsRead = {PropulsionSettings::kControlSwitch,
                                                 PropulsionSettings::kRocketForce,
                                                 PropulsionSettings::kTiltControl};
    /// Torque per unit of tilt, counter-clockwise for a negative tilt.
    static constexpr float kTiltTorque = 0.25f;
    /// The mounted switch (also `partSwitches[0]`).
    Ref<Switch> powerSwitch;
    /// The flame (its size follows the force in play) and the exhaust.
    Ref<Object> flameObj;
    Ref<ParticleSystem> smoke;
    /// The roar it makes while it pushes (may be absent).
    Ref<AudioSource> sound;
    /// The force and the torque added this physics step.
    Vector2 pushed;
    float turned = 0;

    void RestoreFromData(std::shared_ptr<PartData> d) override;
    std::vector<std::pair<std::string, double>> LiveState() const override;

protected:
    void OnPartStart() override;
    void OnPartFixedStep() override;
};

}  // namespace bw
