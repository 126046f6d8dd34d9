#include "game/terrain/AtmospherePicture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>

#include "engine/render/Texture.h"

namespace bw {

namespace {

// A small fixed generator: the same stars on every run and every machine.
struct Lcg {
    uint32_t s;
    float Next() {
        s = s * 1664525u + 1013904223u;
        return static_cast<float>(s >> 8) / static_cast<float>(1u << 24);
    }
};

std::shared_ptr<Texture> Stars() {
    constexpr int n = kStarsSize;
    Image img(n, n, Color::clear());
    std::vector<float> alpha(static_cast<size_t>(n * n), 0.0f);
    Lcg rng{20261226u};
    // Mostly faint stars, a few bright ones with a soft glow.
    for (int i = 0; i < 110; ++i) {
        const float cx = rng.Next() * n, cy = rng.Next() * n;
        const float b = rng.Next();
        const float bright = 0.35f + 0.65f * b * b;
        const float radius = 0.55f + 1.1f * b * b * b;
        const int reach = static_cast<int>(std::ceil(radius * 2.5f));
        for (int dy = -reach; dy <= reach; ++dy)
            for (int dx = -reach; dx <= reach; ++dx) {
                // Wrapped, so the picture tiles without seams.
                const int x = ((static_cast<int>(cx) + dx) % n + n) % n;
                const int y = ((static_cast<int>(cy) + dy) % n + n) % n;
                const float ox = std::floor(cx) + dx + 0.5f - cx,
                            oy = std::floor(cy) + dy + 0.5f - cy;
                const float d2 = (ox * ox + oy * oy) / (radius * radius);
                float& a = alpha[static_cast<size_t>(y * n + x)];
                a = std::min(1.0f, a + bright * std::exp(-d2 * 1.6f));
            }
    }
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const float a = alpha[static_cast<size_t>(y * n + x)];
            if (a > 0.004f) img.SetPixel(x, y, {1, 1, 1, a});
        }
    auto t = std::make_shared<Texture>(std::move(img));
    t->wrapMode = WrapMode::Repeat;
    return t;
}

std::shared_ptr<Texture> Haze() {
    constexpr int h = kHazeHeight, w = 4;
    Image img(w, h, Color::clear());
    for (int y = 0; y < h; ++y) {
        // v: 0 at the horizon, +1 at the top of the picture, -1 at its foot.
        const float v = (static_cast<float>(y) + 0.5f) / h * 2 - 1;
        const float a = v >= 0 ? std::exp(-v * 16.0f) : std::exp(v * 30.0f);
        for (int x = 0; x < w; ++x) img.SetPixel(x, y, {1, 1, 1, std::clamp(a, 0.0f, 1.0f)});
    }
    auto t = std::make_shared<Texture>(std::move(img));
    // The band must not wrap round from the top to the foot.
    t->wrapMode = WrapMode::Clamp;
    return t;
}

}  // namespace

PictureBand ColouredBand(const Texture& picture) {
    const Image& img = picture.image();
    const int h = img.height(), w = img.width();
    if (picture.wrapMode != WrapMode::Clamp || h <= 0 || w <= 0) return {};
    const std::vector<uint8_t>& px = img.pixels();
    auto rowShows = [&](int y) {
        for (int x = 0; x < w; ++x)
            if (px[(static_cast<size_t>(y) * w + x) * 4 + 3] != 0) return true;
        return false;
    };
    int first = 0, last = h - 1;
    while (first < h && !rowShows(first)) ++first;
    if (first == h) return {0, 0, true};  // clear all over: colours nothing
    while (!rowShows(last)) --last;
    // A bilinear sample mixes the two rows nearest to it, so a row's colour reaches up to the
    // centres of its neighbours; clamped at the edges the outermost rows extend for ever.
    PictureBand b;
    b.bounded = first > 0 || last < h - 1;
    if (!b.bounded) return {};
    b.lo = first > 0 ? static_cast<float>(first - 1) / h : -1e30f;
    b.hi = last < h - 1 ? static_cast<float>(last + 2) / h : 1e30f;
    return b;
}

std::shared_ptr<Texture> AtmospherePicture(const std::string& name) {
    static std::map<std::string, std::shared_ptr<Texture>> made;
    if (auto it = made.find(name); it != made.end()) return it->second;
    std::shared_ptr<Texture> t;
    if (name == "stars")
        t = Stars();
    else if (name == "haze")
        t = Haze();
    if (t) made[name] = t;
    return t;
}

}  // namespace bw
