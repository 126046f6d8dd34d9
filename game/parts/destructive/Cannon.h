#pragma once
#include <array>

#include "game/core/Part.h"
#include "game/parts/destructive/DestructiveSettings.h"

namespace bw {

class AudioSource;
class ParticleSystem;

/// Fires a cannon ball (library number 91) out of its muzzle along its right axis and kicks
/// back. One press fires one shot (firing switches it off again); then it cools down for a
/// second. Only in play.
class Cannon : public Part {
public:
    static constexpr std::array kSettingsRead = {DestructiveSettings::kControlSwitch};
    /// Library number of the projectile.
    static constexpr int kBallPrefab = 91;
    /// Seconds between shots; the push on the ball and the kick back, force units.
    static constexpr float kCooldown = 1, kShotForce = 1000, kRecoil = 100;

    Ref<Switch> fireSwitch;
    /// The muzzle: where and which way the ball leaves.
    Ref<Object> exitTx;
    /// Seconds before it may fire again.
    float cooldown = 0;
    /// The flash at the muzzle, its smoke and the report.
    Ref<Object> muzzleFlash;
    Ref<ParticleSystem> smoke;
    Ref<AudioSource> shotSound;
    /// Shots fired in this run (for automation).
    int shots = 0;

    void FireCannon();
    void RestoreFromData(std::shared_ptr<PartData> d) override;
    std::vector<std::pair<std::string, double>> LiveState() const override;

protected:
    void OnPartStart() override;
    void OnPartFixedStep() override;

private:
    // The ball just made: pushed out once it has started and stands in the world.
    Ref<Part> ball_;
    float flashLeft_ = 0;
};

}  // namespace bw
