#pragma once
#include <array>

#include "game/terrain/NoiseModule.h"
#include "game/terrain/NoiseUtil.h"

namespace bw {

/// Ridged multifractal: sharp crests where the gradient noise crosses zero.
class RidgedNoise : public NoiseModule {
public:
    /// Lacunarity 2, the permutation from `seed`, then the octave weights.
    explicit RidgedNoise(int32_t seed);

    /// Recomputes `m_weights` from `m_lacunarity` (1, 1/2, 1/4, … for lacunarity 2).
    void UpdateWeights();
    /// Ridged sum of `octNum` octaves (at most `OctavesMaximum`), scaled to about −amp..amp;
    /// −amp without octaves.
    float FractalNoise2D(float x, float y, int32_t octNum, float frq, float amp) const override;

    /// Weight of octave i.
    std::array<float, NoiseUtil::OctavesMaximum> m_weights{};
    /// Factor by which the sampling frequency grows from one octave to the next.
    float m_lacunarity = 2.0f;
};

}  // namespace bw
