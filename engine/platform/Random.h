#pragma once
#include <cstdint>

namespace bw {

/// The one shared seeded pseudo-random generator (xorshift128). Reseeding restarts its sequence.
class Random {
public:
    static void InitState(int32_t seed);
    /// Integer in [minInclusive, maxExclusive); returns min when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    /// Float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    /// Float in [0, 1].
    static float value();
    /// The raw next 32 bits.
    static uint32_t NextU32();

    /// Saved generator state, so a caller can reseed and restore the sequence after.
    struct State {
        uint32_t x, y, z, w;
    };
    static State GetState();
    static void SetState(State s);
};

}  // namespace bw
