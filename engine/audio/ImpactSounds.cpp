/*
 * Supplies short impact clips, from a sound file when one loads and otherwise by synthesis. Get
 * wraps the index, fills a cache slot once and hands out the same shared clip from then on;
 * Generate mixes a falling sine with low-passed noise and does not touch the cache.
 */
#include "engine/audio/ImpactSounds.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

#include "engine/audio/Wav.h"
#include "engine/platform/Files.h"
#include "engine/platform/Paths.h"

namespace bw {

namespace {

// In C++ the result of % keeps the sign of the dividend, so the added count lifts negatives: with
// 4 variants -1 gives -1 + 4 = 3, and 5 gives 1.
int Wrap(int n) {
    return ((n % ImpactSounds::kVariants) + ImpactSounds::kVariants) % ImpactSounds::kVariants;
}

struct Voice {
    float seconds, thumpHz, thumpDrop, noiseMix, noiseCutoff;
};
// From a dull wooden knock to a brighter, harder click.
constexpr std::array<Voice, ImpactSounds::kVariants> kVoices{{
    {0.22f, 90.f, 0.5f, 0.35f, 0.08f},
    {0.18f, 140.f, 0.4f, 0.45f, 0.15f},
    {0.14f, 220.f, 0.35f, 0.55f, 0.25f},
    {0.10f, 320.f, 0.3f, 0.7f, 0.4f},
}};

}  // namespace

std::shared_ptr<AudioClip> ImpactSounds::Generate(int n) {
    n = Wrap(n);
    const Voice& v = kVoices[n];
    int frames = static_cast<int>(v.seconds * kSampleRate);
    std::vector<int16_t> samples(frames);
    // Own tiny generator: the shared game random must not move when sounds are made.
    uint32_t state = 0x9e3779b9u * static_cast<uint32_t>(n + 1);
    float low = 0, phase = 0;
    for (int i = 0; i < frames; ++i) {
        float t = static_cast<float>(i) / kSampleRate;
        float envelope = std::exp(-t * 30.f) * std::min(1.f, t * 2000.f);  // 0.5 ms attack
        // Variant 0 slides from 90 Hz towards 90 * (1 - 0.5) = 45 Hz; summing the phase keeps the
        // wave unbroken while the pitch moves.
        float hz = v.thumpHz * (1.f - v.thumpDrop * std::min(1.f, t / v.seconds));
        phase += 2.f * std::numbers::pi_v<float> * hz / kSampleRate;
        state = state * 1664525u + 1013904223u;
        float white = static_cast<float>(state >> 8) / static_cast<float>(1u << 24) * 2.f - 1.f;
        // One-pole low-pass: a larger noiseCutoff follows the white noise faster and sounds
        // brighter.
        low += v.noiseCutoff * (white - low);
        float noiseEnvelope = std::exp(-t * 60.f);
        float s = (1.f - v.noiseMix) * std::sin(phase) * envelope +
                  v.noiseMix * low * 2.f * noiseEnvelope;
        samples[i] = static_cast<int16_t>(std::clamp(s, -1.f, 1.f) * 0.8f * 32767.f);
    }
    return AudioClip::FromSamples("impact_" + std::to_string(n), std::move(samples), kSampleRate);
}

std::shared_ptr<AudioClip> ImpactSounds::Get(int n) {
    static std::array<std::shared_ptr<AudioClip>, kVariants> cache;
    n = Wrap(n);
    if (cache[n]) return cache[n];
    std::string file =
        Paths::dataPath().empty()
            ? std::string()
            : Files::Join(Paths::dataPath(), "sounds/impact_" + std::to_string(n) + ".wav");
    if (!file.empty() && Files::Exists(file)) cache[n] = Wav::Load(file);
    // Also catches a file that exists but does not decode, since Wav::Load gives null for it.
    if (!cache[n]) cache[n] = Generate(n);
    return cache[n];
}

}  // namespace bw
