/*
 * Every solid is broken into triangles that pass through Triangle, which winds them outwards,
 * bakes sunlight into their vertex colours and appends them to one growing mesh. The shapes supply
 * an interior point and leave winding to Triangle, so the corner order in their tables need not be
 * consistent. Build finishes a copy, so more shapes can be added afterwards.
 */
#include "game/terrain/LowPolyMesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace bw {

Vector3 LowPolyMesh::SunDirection() { return Vector3{-0.45f, 0.8f, -0.4f}.normalized(); }

Color LowPolyMesh::Shade(Color base, Vector3 normal) {
    float len = normal.magnitude();
    float lambert = len > 0 ? std::max(0.0f, Vector3::Dot(normal / len, SunDirection())) : 0.0f;
    float f = 0.55f + 0.45f * lambert;
    return {base.r * f, base.g * f, base.b * f, base.a};
}

void LowPolyMesh::Triangle(Vector3 a, Vector3 b, Vector3 c, Color color, Vector3 inside) {
    Vector3 n = Vector3::Cross(b - a, c - a);
    // Compares the normal with the direction from `inside` to the triangle's centre. Swapping two
    // corners reverses the winding, so n is negated to match before it is used for shading.
    // `inside` must lie off the triangle's plane, or the given order simply stands.
    if (Vector3::Dot(n, (a + b + c) / 3.0f - inside) < 0) {
        std::swap(b, c);
        n = n * -1.0f;
    }
    Color shaded = Shade(color, n);
    // Taken before the pushes: with 6 vertices stored, the new triangle gets indices 6, 7 and 8.
    int first = static_cast<int>(mesh_.vertices.size());
    for (Vector3 p : {a, b, c}) {
        mesh_.vertices.push_back(p);
        mesh_.colors.push_back(shaded);
        mesh_.uv.push_back({0, 0});
    }
    mesh_.triangles.insert(mesh_.triangles.end(), {first, first + 1, first + 2});
}

void LowPolyMesh::Frustum(Vector3 base, float r0, float r1, float height, int sides, Color color) {
    sides = std::max(sides, 3);
    const Vector3 top = base + Vector3{0, height, 0};
    const Vector3 inside = base + Vector3{0, height * 0.5f, 0};
    auto ring = [&](Vector3 c, float r, int i) {
        float a =
            2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(sides);
        return c + Vector3{std::cos(a) * r, 0, std::sin(a) * r};
    };
    for (int i = 0; i < sides; ++i) {
        Vector3 b0 = ring(base, r0, i), b1 = ring(base, r0, i + 1);
        Vector3 t0 = ring(top, r1, i), t1 = ring(top, r1, i + 1);
        // At radius 0 the top ring collapses to a point, so one triangle closes each side and the
        // cap slice, which would have no area, is left out.
        if (r1 > 0) {
            Triangle(b0, b1, t1, color, inside);
            Triangle(b0, t1, t0, color, inside);
            Triangle(top, t0, t1, color, inside);
        } else {
            Triangle(b0, b1, top, color, inside);
        }
        Triangle(base, b1, b0, color, inside);
    }
}

void LowPolyMesh::Blob(Vector3 center, Vector3 radii, float jitter, uint32_t seed, Color color) {
    // Octahedron, each face split into four, points pushed onto the jittered ellipsoid.
    const std::array<Vector3, 6> v{Vector3{1, 0, 0},  Vector3{-1, 0, 0}, Vector3{0, 1, 0},
                                   Vector3{0, -1, 0}, Vector3{0, 0, 1},  Vector3{0, 0, -1}};
    const int faces[8][3] = {{0, 2, 4}, {4, 2, 1}, {1, 2, 5}, {5, 2, 0},
                             {0, 4, 3}, {4, 1, 3}, {1, 5, 3}, {5, 0, 3}};
    auto place = [&](Vector3 d) {
        d = d.normalized();
        // A small integer hash of the direction keeps shared corners together.
        int qx = static_cast<int>(std::lround(d.x * 64)),
            qy = static_cast<int>(std::lround(d.y * 64)),
            qz = static_cast<int>(std::lround(d.z * 64));
        // Unsigned arithmetic: the products wrap by design.
        uint32_t h = seed * 747796405u + ((static_cast<uint32_t>(qx) * 73856093u) ^
                                          (static_cast<uint32_t>(qy) * 19349663u) ^
                                          (static_cast<uint32_t>(qz) * 83492791u));
        h ^= h >> 15;
        h *= 2246822519u;
        h ^= h >> 13;
        // The remainder maps to -1 up to 0.998: with jitter 0.2, a remainder of 250 gives k = 0.9.
        // Jitter must stay below 1, or k can reach zero and fold points through the centre.
        float k = 1.0f + jitter * (static_cast<float>(h % 1000) / 500.0f - 1.0f);
        return center + Vector3{d.x * radii.x * k, d.y * radii.y * k, d.z * radii.z * k};
    };
    for (auto& f : faces) {
        Vector3 a = v[f[0]], b = v[f[1]], c = v[f[2]];
        Vector3 ab = (a + b) * 0.5f, bc = (b + c) * 0.5f, ca = (c + a) * 0.5f;
        const Vector3 tris[4][3] = {{a, ab, ca}, {ab, b, bc}, {ca, bc, c}, {ab, bc, ca}};
        for (auto& t : tris) Triangle(place(t[0]), place(t[1]), place(t[2]), color, center);
    }
}

void LowPolyMesh::Box(Vector3 center, Vector3 size, Color color) {
    Vector3 h = size * 0.5f;
    auto p = [&](float x, float y, float z) { return center + Vector3{x * h.x, y * h.y, z * h.z}; };
    const float s[8][3] = {{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1},
                           {-1, -1, 1},  {1, -1, 1},  {1, 1, 1},  {-1, 1, 1}};
    // Corners run around each face's edge, so a-b-c and a-c-d split it along one diagonal without
    // overlap.
    const int quads[6][4] = {{0, 1, 2, 3}, {5, 4, 7, 6}, {4, 0, 3, 7},
                             {1, 5, 6, 2}, {3, 2, 6, 7}, {4, 5, 1, 0}};
    for (auto& q : quads) {
        Vector3 a = p(s[q[0]][0], s[q[0]][1], s[q[0]][2]),
                b = p(s[q[1]][0], s[q[1]][1], s[q[1]][2]),
                c = p(s[q[2]][0], s[q[2]][1], s[q[2]][2]),
                d = p(s[q[3]][0], s[q[3]][1], s[q[3]][2]);
        Triangle(a, b, c, color, center);
        Triangle(a, c, d, color, center);
    }
}

Mesh LowPolyMesh::Build() const {
    Mesh m = mesh_;
    m.RecalculateNormals();
    m.RecalculateBounds();
    m.MarkChanged();
    return m;
}

}  // namespace bw
