/*
 * Produces pseudo-random numbers with a xorshift generator of four 32-bit words. All draws advance
 * one shared state, so integer and float calls affect each other's sequence.
 */
#include "engine/platform/Random.h"

#include <chrono>

namespace bw {

namespace {
Random::State& G() {
    static Random::State s = [] {
        // Unseeded runs differ; seeded runs repeat.
        auto t = std::chrono::high_resolution_clock::now().time_since_epoch().count();
        uint32_t seed = static_cast<uint32_t>(t ^ (t >> 32));
        // Adding 1 keeps the words from all being zero, a state xorshift never leaves. Seed 0
        // gives y = 1.
        Random::State st{seed, seed * 1812433253u + 1u, 0, 0};
        st.z = st.y * 1812433253u + 1u;
        st.w = st.z * 1812433253u + 1u;
        return st;
    }();
    return s;
}
}  // namespace

void Random::InitState(int32_t seed) {
    auto& s = G();
    s.x = static_cast<uint32_t>(seed);
    s.y = s.x * 1812433253u + 1u;
    s.z = s.y * 1812433253u + 1u;
    s.w = s.z * 1812433253u + 1u;
}

uint32_t Random::NextU32() {
    auto& s = G();
    uint32_t t = s.x ^ (s.x << 11);
    s.x = s.y;
    s.y = s.z;
    s.z = s.w;
    s.w = s.w ^ (s.w >> 19) ^ t ^ (t >> 8);
    return s.w;
}

int Random::Range(int minInclusive, int maxExclusive) {
    // An empty or reversed range returns without drawing, so the sequence doesn't advance.
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened to 64 bits because the full int range spans more than an int holds. For -2 to 3 the
    // span is 5, and a draw of 7 gives 0.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(minInclusive + static_cast<int64_t>(NextU32() % span));
}

// Dividing 23 bits by their maximum makes both 0 and 1 reachable.
float Random::value() { return static_cast<float>(NextU32() & 0x7FFFFF) / static_cast<float>(0x7FFFFF); }

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * value();
}

// Returns a copy; passing it to SetState later replays the same draws.
Random::State Random::GetState() { return G(); }
void Random::SetState(State s) { G() = s; }

}  // namespace bw
