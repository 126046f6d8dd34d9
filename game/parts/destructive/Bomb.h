#pragma once
#include <array>

#include "game/core/Part.h"
#include "game/parts/common/Ignitable.h"
#include "game/parts/destructive/DestructiveSettings.h"

namespace bw {

class ParticleSystem;

/// A round bomb with a fuse: its switch, a flame or another blast lights it, the fuse burns
/// for four seconds of play (paused, it waits), then it blows up, leaving the world's
/// "Explosion" where it was.
class Bomb : public Part, public Ignitable {
public:
    static constexpr std::array kSettingsRead = {DestructiveSettings::kControlSwitch,
                                                 DestructiveSettings::kExplosionRadius,
                                                 DestructiveSettings::kExplosionPower};
    /// Sparks and smoke at the burning point of the fuse.
    Ref<ParticleSystem> particles;
    /// The fuse's far end and the end at the bomb; the burning point; the fuse picture, which
    /// grows from the bomb's end along its y.
    Ref<Object> fuseStartTx, fuseEndTx, fuseTx, fuseMeshTx;
    Ref<Switch> bombSwitch;
    Ref<MeshRenderer> meshRenderer;
    /// Run time only: a restored record neither lights nor puts out a bomb.
    bool ignited = false, exploded = false;
    /// Seconds of fuse left, and its whole length in seconds.
    float fuseTimeLeft = 4, totalFuseTime = 4;

    void IgniteBomb() override;
    /// Leaves the blast where the bomb is and removes the bomb.
    void Explode();
    void RestoreFromData(std::shared_ptr<PartData> d) override;
    std::vector<std::pair<std::string, double>> LiveState() const override;

protected:
    void OnPartStart() override;
    void OnPartFixedStep() override;

private:
    void ShowFuse();
};

}  // namespace bw
