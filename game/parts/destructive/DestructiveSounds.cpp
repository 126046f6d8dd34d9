/*
 * Synthesizes the blast and cannon sounds from noise and a falling sine, then wraps them in clips
 * that are built on first use and shared by later callers. Fixed seeds make the samples
 * repeatable.
 */
#include "game/parts/destructive/DestructiveSounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Object.h"

namespace bw {

namespace {

// Clamping first keeps loud sums from overflowing 16 bits; a full-scale 1 becomes 26213, leaving
// some headroom.
int16_t Sample(float s) { return static_cast<int16_t>(std::clamp(s, -1.f, 1.f) * 0.8f * 32767.f); }

// Own generator: the shared game random must not move when sounds are made.
struct Noise {
    uint32_t state;
    float Next() {
        // Unsigned overflow wraps by definition, which the generator relies on.
        state = state * 1664525u + 1013904223u;
        // The upper 24 bits fit a float exactly and map to -1 up to, but not including, 1.
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 24) * 2 - 1;
    }
};

// Low-passed noise under a falling thump, decaying with `decay` per second after `attack`.
std::vector<int16_t> Burst(float seconds, float thumpHz, float decay, float crack, uint32_t seed) {
    const int n = static_cast<int>(seconds * DestructiveSounds::kSampleRate);
    std::vector<int16_t> out(static_cast<size_t>(n));
    Noise noise{seed};
    const float tau = 2 * std::numbers::pi_v<float>;
    float low = 0, phase = 0;
    for (int i = 0; i < n; ++i) {
        float t = static_cast<float>(i) / DestructiveSounds::kSampleRate;
        float white = noise.Next();
        low += 0.08f * (white - low);
        // The attack lasts 1/400 s, or 2.5 ms.
        float env = std::exp(-decay * t) * std::min(1.f, t * 400);
        // Pitch starts at three times thumpHz, so 45 begins at 135 Hz and sinks toward 45.
        float hz = thumpHz * (1 + 2 * std::exp(-t * 20));
        // Phase is summed step by step because the pitch keeps changing.
        phase += tau * hz / DestructiveSounds::kSampleRate;
        float s = env * (1.4f * low + 0.7f * std::sin(phase)) + crack * white * std::exp(-t * 60);
        // The last few milliseconds fade to silence so the clip ends without a click.
        float tail = std::min(1.f, (seconds - t) * 50);
        out[static_cast<size_t>(i)] = Sample(s * tail);
    }
    return out;
}

}  // namespace

std::shared_ptr<AudioClip> DestructiveSounds::Bang() {
    static std::shared_ptr<AudioClip> clip =
        AudioClip::FromSamples("bang", Burst(0.7f, 45, 6, 0.9f, 0x51ed27u), kSampleRate);
    return clip;
}

std::shared_ptr<AudioClip> DestructiveSounds::Shot() {
    static std::shared_ptr<AudioClip> clip =
        AudioClip::FromSamples("cannon shot", Burst(0.35f, 70, 14, 0.6f, 0x7f4a7cu), kSampleRate);
    return clip;
}

AudioSource* DestructiveSounds::Player(Object& o, std::shared_ptr<AudioClip> clip, float volume) {
    auto* a = o.AddComponent<AudioSource>();
    a->clip = std::move(clip);
    a->loop = false;
    a->spatial = true;
    a->volume = volume;
    return a;
}

}  // namespace bw
