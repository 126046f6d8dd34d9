/*
 * Turns one landscape layer's settings into a height contribution and joins it to the height built
 * so far. `Value` samples the noise and scales it by the amplitude, then `Combine` applies the
 * result, with no clamping of the sum.
 */
#include "game/terrain/TerrainNoiseLayer.h"

#include <algorithm>

#include "game/terrain/RidgedNoise.h"

namespace bw {

void TerrainNoiseLayer::Init() {
    Amplitude = 0.1f;
    Frequency = 0.03f;
    Octaves = 4;
    NoiseType = NoiseAlgoType::PERLIN;
    CombineType = NoiseCombineType::AVERAGE;
}

void TerrainNoiseLayer::Inherit(const TerrainNoiseLayer& d) {
    Amplitude = d.Amplitude;
    Frequency = d.Frequency;
    Octaves = d.Octaves;
    NoiseType = d.NoiseType;
    CombineType = d.CombineType;
}

float StandardPerlinNoise(const NoiseModule& noise, float x, float y) {
    // Maps −1..1 onto 0..1, so −0.5 becomes 0.25; the clamp catches samples beyond that range.
    return std::clamp((noise.Noise2D(x, y) + 1.0f) * 0.5f, 0.0f, 1.0f);
}

float TerrainNoiseLayer::Value(const RidgedNoise& noise, float u, float v) const {
    switch (NoiseType) {
        case NoiseAlgoType::RIDGED: {
            // Ridged layers always take two octaves; valleys below zero are flattened.
            float a = noise.FractalNoise2D(u, v, 2, 2.0f, 1.0f) * Amplitude;
            return a < 0.0f ? 0.0f : a;
        }
        case NoiseAlgoType::PERLIN:
        case NoiseAlgoType::FRACTAL:
            return StandardPerlinNoise(noise, u, v) * Amplitude;
        case NoiseAlgoType::FLAT:
            return Amplitude;
    }
    return 0.0f;
}

float TerrainNoiseLayer::Combine(float h, float a, std::size_t layerCount) const {
    switch (CombineType) {
        case NoiseCombineType::ADDITION:
            return h + a;
        case NoiseCombineType::SUBTRACTION:
            return h - a;
        case NoiseCombineType::AVERAGE:
            // Only the new value is divided, so three averaged layers of 0.3 add 0.1 each; a zero
            // count leaves `h` unchanged.
            return layerCount > 0 ? h + a / static_cast<float>(layerCount) : h;
    }
    return h;
}

}  // namespace bw
