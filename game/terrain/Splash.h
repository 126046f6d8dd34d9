#pragma once
#include <unordered_map>

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace bw {

class ParticleSystem;
class Rigidbody2D;
class Scene;

/// A splash where a body broke the water: a burst of spray that removes itself after 1.5 s.
class Splash : public Component {
public:
    /// Seconds a splash lives.
    static constexpr float kLife = 1.5f;
    Ref<ParticleSystem> particleSystem;
    /// Seconds alive, on the physics clock.
    float time = 0;

    /// A splash object at `at` (the water line), its spray sized by the body's speed.
    static Splash* Make(Scene& scene, Vector3 at, float speed);
    /// How many splashes are alive.
    static int alive;

    void Awake() override;
    void FixedUpdate() override;
    ~Splash() override;

private:
    bool counted_ = false;
};

/// On the water volume: a body that comes into the water fast enough makes a splash at the
/// water line. A body splashes at most once a second, and only so many splashes live at once,
/// so a pile tipped into a lake does not flood the screen with spray.
class WaterSplasher : public Component {
public:
    /// Least downward speed that splashes, units per second.
    float minSpeed = 1.5f;
    /// Most splashes alive at once.
    int maxAlive = 12;
    /// Height of the water line, world units.
    float waterLevel = 0;
    /// Splashes made so far.
    int made = 0;

    void OnTriggerEnter2D(Collider2D& other) override;

private:
    std::unordered_map<const Rigidbody2D*, double> last_;
};

}  // namespace bw
