/*
 * Plays one knock at a time: Setup puts loudness, pitch, place and clip on the audio source,
 * starts it and sets Playing, and a timer task clears that flag, which the pool reads to find a
 * free player.
 */
#include "game/history/CollisionSound.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics2d/Collision2D.h"
#include "engine/platform/Random.h"
#include "engine/scene/Object.h"

namespace bw {

void CollisionSound::Awake() {
    if (!audioSource) audioSource = object()->GetComponent<AudioSource>();
    if (!audioSource) audioSource = object()->AddComponent<AudioSource>();
}

void CollisionSound::Setup(const Collision2D& col, std::shared_ptr<AudioClip> clip) {
    AudioSource* src = audioSource.get();
    if (!src || col.contacts.empty()) return;
    // A tangent impulse of 0.3 gives volume 0.5; from 0.8 upwards it stays at 1.
    const ContactPoint2D& first = col.contacts.front();
    // Friction impulses are signed by direction; the scrape is as loud either way.
    src->volume = std::min(std::fabs(first.tangentImpulse) + 0.2f, 1.f);
    src->pitch = Random::Range(0.75f, 1.25f);
    Vector3 at = object()->transform.position();
    object()->transform.SetPosition({first.point.x, first.point.y, at.z});
    src->clip = std::move(clip);
    src->Play();
    Playing = true;
    // A timer left from an earlier Setup would clear Playing in the middle of this knock.
    StopAllTasks();
    StartTask(ClearPlaying(src->clipLength() + 0.1f));
}

Task CollisionSound::ClearPlaying(float seconds) {
    co_await Seconds(seconds);
    Playing = false;
}

}  // namespace bw
