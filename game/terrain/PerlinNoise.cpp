/*
 * Sums octaves of the inherited noise in one, two or three dimensions, using a as both the
 * frequency multiplier and the weight divisor.
 */
#include "game/terrain/PerlinNoise.h"

namespace bw {

float PerlinNoise::FractalNoise1D(float x, int32_t octNum, float frq, float amp) const {
    float sum = 0.0f, a = 1.0f;
    for (int32_t i = 0; i < octNum; ++i) {
        // With frq 100 and amp 8 the octaves span 100, 50, 25 units and weigh 8, 4, 2, so the
        // weights total less than twice amp.
        sum += Noise1D(a * x / frq) * amp / a;
        a *= 2.0f;
    }
    return sum;
}

float PerlinNoise::FractalNoise2D(float x, float y, int32_t octNum, float frq, float amp) const {
    float sum = 0.0f, a = 1.0f;
    for (int32_t i = 0; i < octNum; ++i) {
        sum += Noise2D(a * x / frq, a * y / frq) * amp / a;
        a *= 2.0f;
    }
    return sum;
}

float PerlinNoise::FractalNoise3D(float x, float y, float z, int32_t octNum, float frq,
                                  float amp) const {
    float sum = 0.0f, a = 1.0f;
    for (int32_t i = 0; i < octNum; ++i) {
        sum += Noise3D(a * x / frq, a * y / frq, a * z / frq) * amp / a;
        a *= 2.0f;
    }
    return sum;
}

}  // namespace bw
