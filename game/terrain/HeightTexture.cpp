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
    Random::SetState(saved);

    const float w = static_cast<float>(size);
    const float scale = frequency / w;
    auto sample = [&](float x, float y) {
        return noise.FractalNoise2D(x * scale, y * scale, 3, 1.0f, 1.0f);
    };
    std::vector<uint8_t> out(static_cast<size_t>(size) * size * 4);
    for (int py = 0; py < size; ++py) {
        for (int px = 0; px < size; ++px) {
            float x = static_cast<float>(px), y = static_cast<float>(py);
            // Blending four shifted copies makes the left edge meet the right, the top the bottom.
            float s = x / w, t = y / w;
            float n = sample(x, y) * (1 - s) * (1 - t) + sample(x - w, y) * s * (1 - t) +
                      sample(x - w, y - w) * s * t + sample(x, y - w) * (1 - s) * t;
            float k = std::clamp(n * 0.5f + 0.5f, 0.0f, 1.0f);
            Color c = Color::Lerp(colorA, colorB, k);
            uint8_t* p = &out[(static_cast<size_t>(py) * size + px) * 4];
            p[0] = Channel(c.r);
            p[1] = Channel(c.g);
            p[2] = Channel(c.b);
            p[3] = 255;
        }
    }
    return out;
}

}  // namespace bw
