/*
 * Draws surface pictures pixel by pixel from seeded noise. Make turns each pixel into a point of
 * the unit square, and Shade mixes a colour there by the recipe for the kind. Most of the recipes
 * use Fbm, which layers Noise, which in turn blends Hash values from the corners of a lattice
 * cell. No state is kept between calls, so the same kind and size give the same picture.
 */
#include "game/parts/common/MaterialTextures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace bw {

namespace {

// Deterministic lattice noise, so every run and every machine draws the same pictures.
float Hash(int x, int y, int seed) {
    // The casts come before the multiplications so that overflow wraps; in signed ints it would be
    // undefined behaviour.
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
                 static_cast<uint32_t>(seed) * 2147483647u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xffffu) / 65535.f;
}

// Smooth value noise that wraps every `period` cells, so the picture tiles.
float Noise(float x, float y, int period, int seed) {
    int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    float fx = x - x0, fy = y - y0;
    auto at = [&](int i, int j) {
        // A C++ remainder keeps the sign, hence the second one: with period 4, cell -1 becomes 3
        // and cell 4 becomes 0.
        return Hash(((i % period) + period) % period, ((j % period) + period) % period, seed);
    };
    // Eases the blend so its slope is zero at the cell borders and no creases show: 0.25 becomes
    // about 0.16, 0.5 stays 0.5.
    float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    float a = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx;
    float b = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx;
    return a + (b - a) * sy;
}

// Sums four layers, each with twice the cells and half the weight of the one before. The weights
// add up to 0.9375, so dividing by the total brings the result back to 0..1.
float Fbm(float u, float v, int base, int seed) {
    float sum = 0, amp = 0.5f, total = 0;
    for (int o = 0; o < 4; ++o) {
        int period = base << o;
        sum += amp * Noise(u * period, v * period, period, seed + o);
        total += amp;
        amp *= 0.5f;
    }
    return sum / total;
}

Color Mix(Color a, Color b, float t) { return Color::Lerp(a, b, std::clamp(t, 0.f, 1.f)); }

Color Shade(const std::string& kind, float u, float v) {
    constexpr float kPi = 3.14159265f;
    if (kind == "wood") {
        float warp = Fbm(u, v, 2, 11) * 3.f;
        float rings = 0.5f + 0.5f * std::sin((v * 6.f + warp) * 2 * kPi);
        float fibre = Noise(u * 32, v * 4, 32, 12) * 0.15f;
        return Mix({0.62f, 0.42f, 0.24f}, {0.45f, 0.28f, 0.14f}, rings * 0.8f + fibre);
    }
    if (kind == "metal") {
        float brushed = Noise(u * 4, v * 64, 4, 21) * 0.5f + Noise(u * 8, v * 32, 8, 22) * 0.5f;
        float sheen = 0.5f + 0.5f * std::cos((u + v) * 2 * kPi);
        return Mix({0.52f, 0.55f, 0.58f}, {0.78f, 0.80f, 0.83f}, brushed * 0.5f + sheen * 0.35f);
    }
    if (kind == "rubber") {
        // About 7% of the 64 x 64 cells hash above 0.93 and get a light speck.
        float speck =
            Hash(static_cast<int>(u * 64), static_cast<int>(v * 64), 31) > 0.93f ? 0.25f : 0.f;
        return Mix({0.13f, 0.13f, 0.14f}, {0.24f, 0.24f, 0.25f}, Fbm(u, v, 4, 32) * 0.6f + speck);
    }
    if (kind == "stone") {
        float n = Fbm(u, v, 4, 41);
        // Peaks where the noise crosses 0.5, and the high power thins that into lines: noise 0.5
        // gives 1, 0.6 gives about 0.07.
        float veins = std::pow(1.f - std::fabs(Fbm(u, v, 2, 42) * 2 - 1), 12.f);
        return Mix(Mix({0.40f, 0.40f, 0.38f}, {0.62f, 0.61f, 0.58f}, n), {0.28f, 0.27f, 0.26f},
                   veins);
    }
    if (kind == "ice") {
        float frost = Fbm(u, v, 4, 51);
        float crack = std::pow(1.f - std::fabs(Fbm(u, v, 2, 52) * 2 - 1), 24.f);
        return Mix(Mix({0.70f, 0.86f, 0.96f}, {0.90f, 0.97f, 1.f}, frost), {1, 1, 1}, crack);
    }
    if (kind == "plastic") return Mix({0.92f, 0.92f, 0.90f}, {1, 1, 1}, Fbm(u, v, 2, 61) * 0.2f);
    if (kind == "glass")
        return Mix({0.75f, 0.88f, 0.92f}, {0.95f, 1, 1}, 0.5f + 0.5f * std::sin((u - v) * 2 * kPi));
    return Color::white();
}

}  // namespace

Image MaterialTextures::Make(const std::string& kind, int size) {
    Image img(size, size, Color::white());
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Samples at pixel centres, so u and v stay below 1: at size 64 they run from about
            // 0.008 to 0.992.
            Color c = Shade(kind, (x + 0.5f) / size, (y + 0.5f) / size);
            c.a = 1;
            img.SetPixel(x, y, c);
        }
    return img;
}

}  // namespace bw
