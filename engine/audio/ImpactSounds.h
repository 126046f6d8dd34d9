#pragma once
#include <memory>

#include "engine/audio/AudioClip.h"

namespace bw {

/// The short knocks played when bodies hit each other. Each variant is read from the data
/// folder's "sounds/impact_<n>.wav" when present, else synthesised (a damped low thump under a
/// burst of filtered noise), so the game never lacks them.
class ImpactSounds {
public:
    static constexpr int kVariants = 4;
    static constexpr int kSampleRate = 22050;

    /// Variant n (wrapped into 0..kVariants-1), loaded or made once and then shared.
    static std::shared_ptr<AudioClip> Get(int n);
    /// The synthesised variant: the same samples on every run and machine.
    static std::shared_ptr<AudioClip> Generate(int n);
};

}  // namespace bw
