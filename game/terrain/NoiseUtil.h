#pragma once
#include <cstdint>

namespace bw {

/// Static helpers shared by the gradient-noise classes.
class NoiseUtil {
public:
    /// Number of octave weights a ridged noise precomputes, so the most octaves it accepts.
    static constexpr int32_t OctavesMaximum = 16;

    /// Quintic smooth step t·t·t·((t·6 − 15)·t + 10).
    static float FADE(float t) { return t * t * t * ((t * 6.0f - 15.0f) * t + 10.0f); }
    /// Linear blend from a (t = 0) to b (t = 1).
    static float LERP(float t, float a, float b) { return (b - a) * t + a; }
    /// 1D gradient ±1..±8 picked by the hash, times x.
    static float GRAD1(int32_t hash, float x) {
        float g = static_cast<float>((hash & 7) + 1);
        if (hash & 8) g = -g;
        return g * x;
    }
    /// 2D gradient: one axis weighted 1, the other 2, axes and signs picked by the hash.
    static float GRAD2(int32_t hash, float x, float y) {
        float u = (hash & 4) ? y : x;
        float v = (hash & 4) ? x : y;
        return ((hash & 1) ? -u : u) + ((hash & 2) ? -2.0f * v : 2.0f * v);
    }
    /// 3D gradient towards one of the twelve cube edges (improved Perlin noise).
    static float GRAD3(int32_t hash, float x, float y, float z) {
        int32_t h = hash & 15;
        float u = (h & 8) ? y : x;
        float v = h < 4 ? y : ((h == 12 || h == 14) ? x : z);
        return ((h & 1) ? -u : u) + ((h & 2) ? -v : v);
    }
};

}  // namespace bw
