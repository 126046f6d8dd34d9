#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Color.h"

namespace bw {

/// A ground texture described by numbers rather than pixels: two colours mottled by noise.
struct HeightTexture {
    std::string name;
    /// Colours of the low and high ends of the mottling.
    Color colorA{0.5f, 0.5f, 0.5f}, colorB{0.6f, 0.6f, 0.6f};
    /// Noise cells across the texture; more gives a finer grain.
    float frequency = 8.0f;
    /// Picks one of the mottling patterns.
    int32_t seed = 0;
    /// The ground's own grain over the mottling: "grass" (fine blades), "rock" (cracks and
    /// layers), "sand" (speckle and ripples), "snow" (smooth with glints); empty: mottling only.
    std::string pattern;

    /// RGBA8 pixels of a square texture `size` pixels wide, tiling seamlessly.
    std::vector<uint8_t> Pixels(int size) const;
};

}  // namespace bw
