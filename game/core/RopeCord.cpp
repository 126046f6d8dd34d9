#include "game/core/RopeCord.h"

#include <array>
#include <cmath>
#include <numbers>

#include "engine/render/Image.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace bw {

namespace {

constexpr int kTile = 32;

// Each pattern is grey-scale on white-ish so the kind's tint (the material colour) shows.
Color Shade(float v, float a = 1) { return {v, v, v, a}; }

Image Make(RopeType type) {
    Image img(kTile, kTile, Shade(1));
    for (int y = 0; y < kTile; ++y)
        for (int x = 0; x < kTile; ++x) {
            float u = (x + 0.5f) / kTile, v = (y + 0.5f) / kTile;
            float across = std::abs(u - 0.5f) * 2;  // 0 at the middle, 1 at the edges
            float round = 1 - 0.35f * across * across;
            float s = 1;
            switch (type) {
                case RopeType::Rope:
                    // Strands twisting: diagonal stripes, three per tile.
                    s = std::fmod(u + v * 3, 1.f) < 0.5f ? 1.f : 0.72f;
                    break;
                case RopeType::Chain: {
                    // Links: an open ring in the upper half, a side-on link in the lower.
                    float dy = std::fmod(v * 2, 1.f) - 0.5f;
                    bool ring = v > 0.5f ? std::abs(std::hypot(u - 0.5f, dy * 1.2f) - 0.3f) < 0.1f
                                         : std::abs(u - 0.5f) < 0.12f;
                    if (!ring) {
                        img.SetPixel(x, y, Color::clear());
                        continue;
                    }
                    s = 0.95f;
                    break;
                }
                case RopeType::Elastic:
                    // A band with a light ridge across it every half tile.
                    s = std::fmod(v * 2, 1.f) < 0.2f ? 1.f : 0.8f;
                    break;
                case RopeType::Bar:
                    s = 0.9f;  // plain metal, rounded by the shading only
                    break;
                case RopeType::Spring:
                    // Coil turns: slanted bars, four per tile, with gaps between them.
                    if (std::fmod(v * 4 + u * 0.5f, 1.f) > 0.55f) {
                        img.SetPixel(x, y, Color::clear());
                        continue;
                    }
                    s = 1;
                    break;
            }
            img.SetPixel(x, y, Shade(s * round));
        }
    return img;
}

}  // namespace

std::shared_ptr<Mesh> RopeCord::Strip(float width) {
    auto m = std::make_shared<Mesh>();
    float w = width / 2;
    m->vertices = {{-w, 0, 0}, {w, 0, 0}, {w, -2, 0}, {-w, -2, 0}};
    m->uv = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    m->triangles = {0, 2, 1, 0, 3, 2};
    m->RecalculateNormals();
    m->RecalculateBounds();
    return m;
}

std::shared_ptr<Texture> RopeCord::Pattern(RopeType type) {
    static std::array<std::shared_ptr<Texture>, 5> made;
    auto i = static_cast<size_t>(type);
    if (i >= made.size()) return nullptr;
    if (!made[i]) {
        made[i] = std::make_shared<Texture>(Make(type));
        made[i]->wrapMode = WrapMode::Repeat;
    }
    return made[i];
}

std::shared_ptr<Mesh> RopeCord::Knot(float radius) {
    // A ring of 16 segments, as a band of quads between an inner and an outer circle.
    constexpr int kSegments = 16;
    auto m = std::make_shared<Mesh>();
    for (int i = 0; i < kSegments; ++i) {
        float a = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / kSegments;
        for (float r : {radius, radius * 0.55f}) {
            m->vertices.push_back({r * std::cos(a), r * std::sin(a), 0});
            m->uv.push_back(
                {0.5f + 0.5f * std::cos(a) * r / radius, 0.5f + 0.5f * std::sin(a) * r / radius});
        }
        int o = 2 * i, n = 2 * ((i + 1) % kSegments);
        m->triangles.insert(m->triangles.end(), {o, n, o + 1, o + 1, n, n + 1});
    }
    m->RecalculateNormals();
    m->RecalculateBounds();
    return m;
}

}  // namespace bw
