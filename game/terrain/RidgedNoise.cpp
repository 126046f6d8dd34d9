/*
 * Builds ridged noise by folding each sample around zero and letting each octave's signal scale
 * the next, so fine detail gathers on the crests.
 */
#include "game/terrain/RidgedNoise.h"

#include <algorithm>
#include <cmath>

namespace bw {

RidgedNoise::RidgedNoise(int32_t seed) : NoiseModule(seed) { UpdateWeights(); }

// Must run again after m_lacunarity changes, since sampling reads that field directly but the
// weights come from this table.
void RidgedNoise::UpdateWeights() {
    float m = 1.0f;
    for (int i = 0; i < NoiseUtil::OctavesMaximum; ++i) {
        m_weights[i] = 1.0f / m;
        m *= m_lacunarity;
    }
}

float RidgedNoise::FractalNoise2D(float x, float y, int32_t octNum, float frq, float amp) const {
    if (octNum < 1) return -amp;
    // There is one weight per octave; more octaves than weights would read past the table.
    octNum = std::min(octNum, NoiseUtil::OctavesMaximum);
    float weight = 1.0f, sum = 0.0f;
    for (int32_t i = 0; i < octNum; ++i) {
        float n = Noise2D(x / frq, y / frq);
        float ridge = 1.0f - std::fabs(n);
        float signal = ridge * ridge * weight;
        // A first sample of 0.5 gives a signal of 0.25, so the second octave is scaled by 0.25.
        weight = std::clamp(signal, 0.0f, 1.0f);
        sum += signal * m_weights[i];
        x *= m_lacunarity;
        y *= m_lacunarity;
    }
    return (sum * 1.25f - 1.0f) * amp;
}

}  // namespace bw
