#pragma once
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"

namespace bw {

/// A sound player on an object: plays its clip at the object's position. Without a sound device
/// it keeps time as if it played, so game logic that waits for a sound behaves the same.
class AudioSource : public Component {
public:
    ~AudioSource() override;

    std::shared_ptr<AudioClip> clip;
    /// 0–1; takes effect at the next Play or frame.
    float volume = 1;
    /// Speed and pitch factor; must be above 0 (smaller values play at the lowest pitch, 0.01).
    float pitch = 1;
    bool loop = false;
    /// Plays at the object's position (true) or as a flat sound beside the listener (false).
    bool spatial = false;

    /// Starts the clip from the beginning (again, if it was playing).
    void Play();
    void Stop();
    /// True from Play until the clip has played through at its pitch (always, when looping).
    bool isPlaying() const;
    /// Seconds of the clip at pitch 1 (0 with no clip).
    float clipLength() const { return clip ? clip->length() : 0.f; }

    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Apply();
    void Release();
    double Now() const;
    float EffectivePitch() const;

    unsigned source_ = 0;
    int sourceGeneration_ = -1;
    bool playing_ = false;
    double startedAt_ = 0;
    float playedPitch_ = 1;
};

}  // namespace bw
