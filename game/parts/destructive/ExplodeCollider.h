#pragma once
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Template.h"

namespace bw {

class AudioSource;
class Collider2D;
class ParticleSystem;

/// What a bomb leaves behind: a round trigger area that, for half a second, tears loose the
/// joints of every part it reaches, lights the bombs in it and pushes bodies away from its
/// centre, weaker with distance. Its flash, shock ring, flying debris and bang play out, then
/// the whole object goes. Not a part.
class ExplodeCollider : public Component {
public:
    /// Radius of the area at scale 1, world units.
    static constexpr float kRadius = 2.5f;
    /// Seconds the area works; seconds until the object (effects and all) is removed.
    static constexpr float kActiveTime = 0.5f, kLifeTime = 0.8f;
    /// Closer to the centre than this (world units) a body gets no push: its direction is
    /// undefined there and the falling-off push would grow without bound.
    static constexpr float kMinDistance = 1e-3f;

    /// Seconds since the blast.
    float timeAlive = 0;
    /// Strength of the push, force units at one unit of distance.
    float power = 250;
    /// What it did (for automation and tests): bodies pushed, parts torn loose, bombs lit.
    int pushed = 0, torn = 0, lit = 0;
    /// Its effects.
    Ref<Object> flash, ring;
    Ref<ParticleSystem> debris;
    Ref<AudioSource> bang;

    /// The world's "Explosion" template: the area, its effects and the bang.
    static const Template& Prefab();
    /// The push on a body at `body` from a blast at `blast`: away from the blast, `power` over
    /// the distance; zero within `kMinDistance` (never a NaN).
    static Vector2 PushOn(Vector2 blast, Vector2 body, float power);

    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(Collider2D& other) override;
};

}  // namespace bw
