#include "game/core/RopeCord.h"

#include <array>
#include <cmath>
#include <numbers>

#include "engine/render/Image.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace bw {

namespace {

// A tile is two world units of cord: narrow across, long along, so the small features (strands,
// links) stay sharp.
constexpr int kAcross = 16, kAlong = 256;

// Each pattern is grey-scale so the kind's tint (the material colour) shows.
Color Shade(float v) { return {v, v, v, 1}; }

/// How bright the kind's pattern is at (u across, v along), both 0..1 over one tile.
float Pattern(RopeType type, float u, float v) {
    float across = std::abs(u - 0.5f) * 2;  // 0 at the middle, 1 at the edges
    float round = 1 - 0.35f * across * across;
    switch (type) {
        case RopeType::Rope:
            // Strands twisting: diagonal stripes, 16 per tile.
            return round * (std::fmod(u * 0.5f + v * 16, 1.f) < 0.5f ? 1.f : 0.7f);
        case RopeType::Chain: {
            // Links, 12 per tile: an oval ring seen face on, then one seen edge on, dark between.
            float link = std::fmod(v * 12, 2.f);
            float dy = std::fmod(link, 1.f) - 0.5f;
            bool metal = link < 1 ? std::abs(std::hypot((u - 0.5f) * 0.9f, dy) - 0.32f) < 0.13f
                                  : std::abs(u - 0.5f) < 0.16f && std::abs(dy) < 0.48f;
            return metal ? round : 0.25f;
        }
        case RopeType::Elastic:
            // A band with a light ridge across it, 10 per tile at its rest length.
            return round * (std::fmod(v * 10, 1.f) < 0.25f ? 1.f : 0.75f);
        case RopeType::Bar:
            return round * 0.95f;  // plain metal, rounded by the shading only
        case RopeType::Spring:
            // Coil turns, 12 per tile, slanted.
            return std::fmod(v * 12 + u * 0.5f, 1.f) < 0.6f ? round : 0.3f;
    }
    return 1;
}

Image Make(RopeType type) {
    Image img(kAcross, kAlong, Shade(1));
    for (int y = 0; y < kAlong; ++y)
        for (int x = 0; x < kAcross; ++x)
            img.SetPixel(x, y, Shade(Pattern(type, (x + 0.5f) / kAcross, (y + 0.5f) / kAlong)));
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
