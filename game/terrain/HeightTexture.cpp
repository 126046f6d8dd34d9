#include "game/terrain/HeightTexture.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Random.h"
#include "game/terrain/PerlinNoise.h"

namespace bw {

namespace {
uint8_t Channel(float c) {
    return static_cast<uint8_t>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255.0f));
}
}  // namespace

std::vector<uint8_t> HeightTexture::Pixels(int size) const {
    if (size <= 0) return {};
    // Building a table reseeds the shared generator; scenery placement must not notice.
    Random::State saved = Random::GetState();
    PerlinNoise noise(seed);
    PerlinNoise grain(seed + 101);
    Random::SetState(saved);

    const float w = static_cast<float>(size);
    const float scale = frequency / w;
    // Blending four shifted copies makes the left edge meet the right, the top the bottom,
    // whatever the sampled function.
    auto tiled = [w](float x, float y, auto&& f) {
        float s = x / w, t = y / w;
        return f(x, y) * (1 - s) * (1 - t) + f(x - w, y) * s * (1 - t) + f(x - w, y - w) * s * t +
               f(x, y - w) * (1 - s) * t;
    };
    auto mottle = [&](float x, float y) {
        return noise.FractalNoise2D(x * scale, y * scale, 3, 1.0f, 1.0f);
    };
    // A finer noise stretched by (ax, ay): blades, cracks and ripples come from it.
    auto fine = [&](float ax, float ay, float cells) {
        const float f = cells / w;
        return [&grain, ax, ay, f](float x, float y) {
            return grain.FractalNoise2D(x * f * ax, y * f * ay, 2, 1.0f, 1.0f);
        };
    };
    auto hash = [](int x, int y) {
        uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u;
        h = (h ^ (h >> 13)) * 1274126177u;
        return static_cast<float>((h ^ (h >> 16)) & 0xFFFF) / 65535.0f;
    };
    constexpr float kTau = 6.2831853f;
    std::vector<uint8_t> out(static_cast<size_t>(size) * size * 4);
    for (int py = 0; py < size; ++py) {
        for (int px = 0; px < size; ++px) {
            float x = static_cast<float>(px), y = static_cast<float>(py);
            float k = std::clamp(tiled(x, y, mottle) * 0.5f + 0.5f, 0.0f, 1.0f);
            float light = 1.0f;  // brightness over the mottled colour
            const float speck = hash(px, py) - 0.5f;
            if (pattern == "grass") {
                // Short upright blades: a noise much finer across than along.
                float blade = tiled(x, y, fine(9.0f, 2.0f, 16.0f));
                k = std::clamp(k * 0.6f + (blade * 0.5f + 0.5f) * 0.4f, 0.0f, 1.0f);
                light = 0.92f + 0.16f * blade + 0.06f * speck;
            } else if (pattern == "rock") {
                // Cracks where a finer noise crosses zero, and faint layers.
                float n = tiled(x, y, fine(1.0f, 1.0f, 10.0f));
                float crack = std::clamp(std::fabs(n) / 0.035f, 0.0f, 1.0f);
                float layer = 0.5f + 0.5f * std::sin(kTau * (y / w * 6.0f + n * 0.8f));
                light = (0.8f + 0.2f * crack) * (0.92f + 0.1f * layer) + 0.05f * speck;
            } else if (pattern == "sand") {
                // Wind ripples across the grain, and single grains.
                float warp = tiled(x, y, fine(1.0f, 1.0f, 4.0f));
                float ripple = std::sin(kTau * (y / w * 12.0f + warp * 0.7f));
                light = 0.96f + 0.05f * ripple + 0.12f * speck;
            } else if (pattern == "snow") {
                // Smooth drifts with a glint here and there.
                k = 0.5f + (k - 0.5f) * 0.5f;
                light = 0.98f + (hash(px + 7, py + 3) > 0.985f ? 0.1f : 0.0f) + 0.02f * speck;
            }
            Color c = Color::Lerp(colorA, colorB, k);
            uint8_t* p = &out[(static_cast<size_t>(py) * size + px) * 4];
            p[0] = Channel(c.r * light);
            p[1] = Channel(c.g * light);
            p[2] = Channel(c.b * light);
            p[3] = 255;
        }
    }
    return out;
}

}  // namespace bw
