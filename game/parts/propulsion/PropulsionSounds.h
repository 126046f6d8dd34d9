#pragma once
#include <memory>

namespace bw {

class AudioClip;
class AudioSource;

/// The loops the pushing parts play while they work, made once (the same samples on every run):
/// a rushing roar for thrusters, rockets and jets, a low hum for engines.
class PropulsionSounds {
public:
    static constexpr int kSampleRate = 22050;
    static std::shared_ptr<AudioClip> Roar();
    static std::shared_ptr<AudioClip> Hum();
    /// Keeps `player` going while `on`, at `level` (0..1) of its loudness; stopped otherwise.
    static void Drive(AudioSource* player, bool on, float level);
};

}  // namespace bw
