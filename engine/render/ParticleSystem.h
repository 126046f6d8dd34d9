#pragma once
#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/RenderComponent.h"

namespace bw {

/// A simple emitter of coloured squares: a burst at `Play`, then `rateOverTime` per second for
/// `duration` seconds (forever when looping), each particle flying off within a cone around the
/// object's up direction, falling with `gravityModifier`, fading to `endColor`.
class ParticleSystem : public RenderComponent {
public:
    float duration = 5;  ///< seconds of emission per cycle
    bool loop = true;
    bool playOnAwake = true;
    float startLifetime = 1;  ///< seconds
    float startSpeed = 5;     ///< units per second
    float startSize = 0.2f;   ///< square side, world units
    Color startColor = Color::white();
    Color endColor{1, 1, 1, 0};
    float rateOverTime = 10;    ///< particles per second while emitting
    int burstCount = 0;         ///< particles emitted at once by Play
    float coneAngle = 25;       ///< half-angle in degrees around the object's up
    float gravityModifier = 0;  ///< times 9.81 units/s² downwards
    int maxParticles = 1000;

    void Play();
    /// Stops emitting; live particles finish their lives.
    void Stop();
    /// Stops and removes every particle.
    void Clear();
    /// Emits n particles now (even when stopped).
    void Emit(int n);
    bool isPlaying() const { return playing_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }

    void Start() override;
    void Update() override;
    void Collect(DrawList& out) override;

private:
    struct Particle {
        Vector3 pos, vel;
        float age, life;
    };
    float Rand01();
    std::vector<Particle> particles_;
    bool playing_ = false;
    float elapsed_ = 0, owed_ = 0;
    uint32_t seed_ =
        0x9e3779b9u;  // its own sequence, so effects never shift the game's random numbers
};

}  // namespace bw
