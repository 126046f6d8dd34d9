#pragma once
#include <memory>

#include "engine/scene/Component.h"
#include "engine/tasks/Task.h"

namespace bw {

class AudioClip;
class AudioSource;
struct Collision2D;

/// One impact sound player of the pool: plays a knock at a contact point, louder for harder
/// scrapes, at a random pitch, and is busy until the knock has played.
class CollisionSound : public Component {
public:
    /// Busy from `Setup` until the sound's length plus 0.1 s have passed.
    bool Playing = false;
    /// The player (added on its object when missing).
    Ref<AudioSource> audioSource;
    /// Its own sound; `Setup` plays the clip it is given.
    std::shared_ptr<AudioClip> audioClip;

    /// Plays `clip` for the collision's first contact: volume |tangent impulse| + 0.2 (at most
    /// 1), pitch random in 0.75..1.25, placed at the contact point.
    void Setup(const Collision2D& col, std::shared_ptr<AudioClip> clip);

    void Awake() override;

private:
    Task ClearPlaying(float seconds);
};

}  // namespace bw
