/*
 * Synthesises two one-second sample loops and switches a player on and off for the parts that use
 * them. Roar filters pseudo-random noise and Hum adds sine tones. Both pass each value through
 * Sample and keep the finished clip in a function-local static, so the first call builds it and
 * later calls share it. Drive is meant to be called repeatedly, as it acts on the player's current
 * state.
 */
#include "game/parts/propulsion/PropulsionSounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

namespace bw {

namespace {

// One second, so a loop's end meets its start: noise has no phase, the hum's tones are whole
// numbers of cycles per second.
constexpr int kFrames = PropulsionSounds::kSampleRate;

// Clamping comes before the conversion because both loops can sum past 1. Full scale becomes
// 22936, which leaves headroom below the 16-bit limit.
int16_t Sample(float s) { return static_cast<int16_t>(std::clamp(s, -1.f, 1.f) * 0.7f * 32767.f); }

}  // namespace

std::shared_ptr<AudioClip> PropulsionSounds::Roar() {
    static std::shared_ptr<AudioClip> clip = [] {
        std::vector<int16_t> samples(kFrames);
        // Own generator: the shared game random must not move when sounds are made.
        uint32_t state = 0x2545f491u;
        float low = 0, lower = 0;
        for (int i = 0; i < kFrames; ++i) {
            state = state * 1664525u + 1013904223u;
            // The top 24 bits fit a float exactly, so white lies in [-1, 1).
            float white = static_cast<float>(state >> 8) / static_cast<float>(1u << 24) * 2 - 1;
            // Two smoothing filters in a row: low follows the noise, and lower follows low more
            // slowly, leaving the deeper rumble.
            low += 0.12f * (white - low);
            lower += 0.03f * (low - lower);
            samples[i] = Sample(low * 1.2f + lower * 2.5f);
        }
        return AudioClip::FromSamples("roar", std::move(samples), kSampleRate);
    }();
    return clip;
}

std::shared_ptr<AudioClip> PropulsionSounds::Hum() {
    static std::shared_ptr<AudioClip> clip = [] {
        std::vector<int16_t> samples(kFrames);
        const float tau = 2 * std::numbers::pi_v<float>;
        for (int i = 0; i < kFrames; ++i) {
            float t = static_cast<float>(i) / kSampleRate;
            float s = 0.6f * std::sin(tau * 55 * t) + 0.3f * std::sin(tau * 110 * t) +
                      0.15f * std::sin(tau * 165 * t) * (0.6f + 0.4f * std::sin(tau * 11 * t));
            samples[i] = Sample(s);
        }
        return AudioClip::FromSamples("hum", std::move(samples), kSampleRate);
    }();
    return clip;
}

void PropulsionSounds::Drive(AudioSource* player, bool on, float level) {
    if (!player) return;
    if (!on) {
        if (player->isPlaying()) player->Stop();
        return;
    }
    // Set on every call while on, so a loop already playing follows the level without restarting.
    player->volume = std::clamp(level, 0.f, 1.f);
    if (!player->isPlaying()) player->Play();
}

}  // namespace bw
