#pragma once
#include "game/terrain/NoiseModule.h"

namespace bw {

/// Plain fractal sums of gradient noise: each octave doubles the frequency and halves the weight.
class PerlinNoise : public NoiseModule {
public:
    explicit PerlinNoise(int32_t seed) : NoiseModule(seed) {}

    /// Sum of `octNum` octaves starting at frequency 1/`frq` and weight `amp`; 0 without octaves.
    float FractalNoise1D(float x, int32_t octNum, float frq, float amp) const;
    float FractalNoise2D(float x, float y, int32_t octNum, float frq, float amp) const override;
    float FractalNoise3D(float x, float y, float z, int32_t octNum, float frq, float amp) const;
};

}  // namespace bw
