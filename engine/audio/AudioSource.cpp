/*
 * Plays a clip through an OpenAL source, or keeps time by a clock when no source exists. Play
 * stamps the start time and pitch before it touches OpenAL, so when no source can be made,
 * isPlaying can still time the silent sound. A source id is used only while the device generation
 * matches the one it was made under.
 */
#include "engine/audio/AudioSource.h"

#include <AL/al.h>

#include <algorithm>
#include <chrono>

#include "engine/audio/AudioDevice.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"

namespace bw {

namespace {
constexpr float kMinPitch = 0.01f;
}

AudioSource::~AudioSource() { Release(); }

float AudioSource::EffectivePitch() const { return std::max(pitch, kMinPitch); }

double AudioSource::Now() const {
    // Sound runs in real time, not game time: pausing the simulation does not stop a sound.
    if (scene()) return scene()->time.unscaledTime;
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void AudioSource::Play() {
    playing_ = clip != nullptr;
    startedAt_ = Now();
    playedPitch_ = EffectivePitch();
    if (!clip) return;
    unsigned buffer = clip->buffer();
    if (!buffer) return;
    // An id from an older generation went away with its device, so it is dropped without
    // alDeleteSources and a new one is made.
    if (!source_ || sourceGeneration_ != AudioDevice::generation()) {
        source_ = 0;
        // Clears any earlier error, so the check below answers for alGenSources alone.
        alGetError();
        ALuint s = 0;
        alGenSources(1, &s);
        if (alGetError() != AL_NO_ERROR) return;
        source_ = s;
        sourceGeneration_ = AudioDevice::generation();
    }
    alSourceStop(source_);
    alSourcei(source_, AL_BUFFER, static_cast<ALint>(buffer));
    Apply();
    alSourcePlay(source_);
}

void AudioSource::Stop() {
    playing_ = false;
    if (source_ && sourceGeneration_ == AudioDevice::generation()) alSourceStop(source_);
}

bool AudioSource::isPlaying() const {
    if (!playing_ || !clip) return false;
    if (source_ && sourceGeneration_ == AudioDevice::generation()) {
        ALint state = 0;
        alGetSourcei(source_, AL_SOURCE_STATE, &state);
        return state == AL_PLAYING;
    }
    if (loop) return true;
    // At pitch 2 a 3-second clip counts as playing for 1.5 seconds. The pitch is the one Play
    // stored, at least 0.01, so the division never meets zero.
    return Now() - startedAt_ < clip->length() / playedPitch_;
}

void AudioSource::Apply() {
    alSourcef(source_, AL_GAIN, std::clamp(volume, 0.f, 1.f));
    alSourcef(source_, AL_PITCH, EffectivePitch());
    alSourcei(source_, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    // A flat sound is positioned relative to the listener, and the zero offset below puts it right
    // there.
    alSourcei(source_, AL_SOURCE_RELATIVE, spatial ? AL_FALSE : AL_TRUE);
    if (spatial && object()) {
        Vector3 p = transform().position();
        alSource3f(source_, AL_POSITION, p.x, p.y, p.z);
    } else {
        alSource3f(source_, AL_POSITION, 0, 0, 0);
    }
}

void AudioSource::LateUpdate() {
    if (playing_ && source_ && sourceGeneration_ == AudioDevice::generation()) Apply();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Release(); }

void AudioSource::Release() {
    if (source_ && sourceGeneration_ == AudioDevice::generation()) {
        alSourceStop(source_);
        alDeleteSources(1, &source_);
    }
    source_ = 0;
    playing_ = false;
}

}  // namespace bw
