/*
 * Works out a mesh's derived data from its public arrays: normals summed per face and then
 * normalised, and a box as centre and half-size. The arrays can be edited directly and nothing
 * here follows such edits, so callers rerun these methods afterwards. Rebuilding normals and
 * clearing raise the version that cached copies compare; rebuilding the bounds does not.
 */
#include "engine/render/Mesh.h"

#include <algorithm>

namespace bw {

void Mesh::RecalculateNormals() {
    normals.assign(vertices.size(), Vector3{});
    const int n = static_cast<int>(vertices.size());
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        int a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
        // A triangle with a bad index is left out, so this also works on a mesh that IsValid
        // rejects.
        if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
        // The cross product's length is twice the area: bigger faces weigh more.
        Vector3 f = Vector3::Cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        normals[a] += f;
        normals[b] += f;
        normals[c] += f;
    }
    for (auto& v : normals) {
        Vector3 nv = v.normalized();
        v = nv == Vector3{} ? Vector3{0, 0, -1} : nv;
    }
    ++version_;
}

void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        bounds_ = {};
        return;
    }
    Vector3 lo = vertices[0], hi = vertices[0];
    for (const auto& v : vertices) {
        lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
        hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
    }
    bounds_ = {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

void Mesh::Clear() {
    vertices.clear();
    normals.clear();
    uv.clear();
    colors.clear();
    triangles.clear();
    bounds_ = {};
    ++version_;
}

bool Mesh::IsValid() const {
    if (triangles.size() % 3 != 0) return false;
    const int n = static_cast<int>(vertices.size());
    return std::all_of(triangles.begin(), triangles.end(), [n](int i) { return i >= 0 && i < n; });
}

Mesh Mesh::Quad(float w, float h) {
    Mesh m;
    float x = w / 2, y = h / 2;
    m.vertices = {{-x, -y, 0}, {x, -y, 0}, {x, y, 0}, {-x, y, 0}};
    m.uv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // Wound to face -z: corners 0, 2, 1 give edges (w, h) and (w, 0), whose cross product has z =
    // w*0 - h*w = -wh.
    m.triangles = {0, 2, 1, 0, 3, 2};
    m.RecalculateNormals();
    m.RecalculateBounds();
    return m;
}

}  // namespace bw
