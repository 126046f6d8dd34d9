#pragma once
#include <cstddef>
#include <cstdint>

namespace bw {

class NoiseModule;
class RidgedNoise;

/// Which noise shapes a landscape layer.
enum class NoiseAlgoType : int32_t { RIDGED = 0, PERLIN = 1, FRACTAL = 2, FLAT = 3 };

/// How a layer's value joins the height built by the layers before it.
enum class NoiseCombineType : int32_t { AVERAGE = 0, ADDITION = 1, SUBTRACTION = 2 };

/// One layer of an environment's landscape. Heights are fractions of the terrain's full height.
struct TerrainNoiseLayer {
    /// Scale of the layer's noise; for `FLAT` the value itself.
    float Amplitude = 0;
    /// Noise-space distance between neighbouring grid cells.
    float Frequency = 0;
    /// Kept and copied with the layer; the landscape does not read it.
    int32_t Octaves = 0;
    NoiseAlgoType NoiseType = NoiseAlgoType::RIDGED;
    NoiseCombineType CombineType = NoiseCombineType::AVERAGE;

    /// Resets to the defaults of a new layer in an editor: 0.1, 0.03, 4, `PERLIN`, `AVERAGE`.
    void Init();
    /// Copies all five fields from `d`.
    void Inherit(const TerrainNoiseLayer& d);

    /// The layer's value at noise coordinates (u, v), sampled from the chunk's `noise`.
    float Value(const RidgedNoise& noise, float u, float v) const;
    /// `h` with value `a` of this layer joined in; `layerCount` is the size of the layer list.
    float Combine(float h, float a, std::size_t layerCount) const;
};

/// Smooth deterministic 2D noise in 0..1: our gradient noise moved and scaled into that range.
float StandardPerlinNoise(const NoiseModule& noise, float x, float y);

}  // namespace bw
