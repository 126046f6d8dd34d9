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

/// Burns once: its switch lights it (and it stays lit), it pushes at 30 times its own mass for
/// its burn time, then it is spent, says so on its antenna and, when told to, lets go of the
/// machine. While burning it may turn itself toward a wanted angle.
class Rocket : public Part {
public:
    /// Every setting the class reads.
    static constexpr std::array kSettingsRead = {
        PropulsionSettings::kControlSwitch,  PropulsionSettings::kIgnited,
        PropulsionSettings::kBurnLeft,       PropulsionSettings::kBurnTime,
        PropulsionSettings::kSpent,          PropulsionSettings::kKillJointsOnEmpty,
        PropulsionSettings::kUseTargetAngle, PropulsionSettings::kTargetAngle,
        PropulsionSettings::kTiltControl,    PartSettingNames::kSetScale};
    /// Thrust per unit of the rocket's mass (an acceleration, units/s²).
    static constexpr float kThrustPerMass = 30;
    /// The mounted switch (also `partSwitches[0]`).
    Ref<Switch> powerSwitch;
    /// The fuel gauge (scaled in y by the fuel left), the lamp shown while it signals spent, the
    /// flame, and the smoke.
    Ref<Object> fuelLevelTx, sendSignalMesh, flameObj;
    Ref<ParticleSystem> smoke;
    /// The sound it makes while it works (may be absent).
    Ref<AudioSource> sound;
    /// The force added this physics step.
    Vector2 pushed;
    /// Set once `Deploy` let go of the machine.
    bool deployed = false;

    /// Lets go of every joint and rope and pushes the spent rocket away, backwards along its
    /// axis, a little askew.
    void Deploy();
    void RestoreFromData(std::shared_ptr<PartData> d) override;
    std::vector<std::pair<std::string, double>> LiveState() const override;

protected:
    void OnPartStart() override;
    void OnPartFixedStep() override;

private:
    void ApplyScale();
    float Number(const char* name) const;
    void SetNumber(const char* name, float v);
};

}  // namespace bw
