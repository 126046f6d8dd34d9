#pragma once
#include <span>
#include <vector>

#include "engine/math/Vector2.h"

namespace bw {

/// Splits a simple polygon into triangles by ear clipping.
class Triangulator {
public:
    /// Three indices into `points` per triangle, every triangle counter-clockwise (y up), together
    /// covering the polygon exactly. The outline may run either way; repeated points and collinear
    /// runs are allowed. Fewer than three distinct corners (or no area) give no triangles.
    static std::vector<int> Triangulate(std::span<const Vector2> points);
    /// Signed area of a closed outline: positive when it runs counter-clockwise.
    static float SignedArea(std::span<const Vector2> points);
};

}  // namespace bw
