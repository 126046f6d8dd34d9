#pragma once
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace bw {

/// An axis-aligned box: centre and half-size.
struct Bounds {
    Vector3 center;
    Vector3 extents;
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    Vector3 size() const { return extents * 2.f; }
    bool operator==(const Bounds&) const = default;
};

/// Triangles built at run time: per-vertex positions, normals, uvs and colours (the last three
/// optional; missing ones read as (0,0,-1), (0,0) and white) and index triples.
class Mesh {
public:
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;
    std::vector<Color> colors;
    std::vector<int> triangles;

    /// Area-weighted vertex normals from the triangles; vertices no triangle uses get (0,0,-1),
    /// which faces a camera looking along +z.
    void RecalculateNormals();
    /// Box around every vertex (empty mesh: zero box at the origin).
    void RecalculateBounds();
    const Bounds& bounds() const { return bounds_; }
    /// Removes everything.
    void Clear();
    /// True when every index names a vertex and the index count is a multiple of three.
    bool IsValid() const;
    /// Call after changing the arrays so cached copies are refreshed. Drawing notices edits by
    /// itself, but an off-screen renderer keeps the box it measured until the mesh is marked,
    /// replaced or resized.
    void MarkChanged() { ++version_; }
    unsigned version() const { return version_; }

    /// A w × h rectangle centred on the origin in the xy plane, facing -z, uvs 0..1.
    static Mesh Quad(float w = 1, float h = 1);

private:
    Bounds bounds_{};
    unsigned version_ = 0;
};

}  // namespace bw
