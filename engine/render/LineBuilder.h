#pragma once
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/DrawList.h"

namespace bw {

/// Turns a polyline (world space) into a ribbon of triangles in the xy plane, facing a camera
/// that looks along +z.
struct LineStyle {
    float startWidth = 0.1f, endWidth = 0.1f;
    Color startColor = Color::white(), endColor = Color::white();
    bool loop = false;
    /// 0: sharp mitred corners; n > 0: each corner rounded with n extra vertices.
    int cornerVertices = 0;
};

/// Appends the ribbon for `points`; consecutive duplicates are ignored. Fewer than two distinct
/// points draw nothing.
void BuildLine(const std::vector<Vector3>& points, const LineStyle& style, DrawList::Writer& w);

}  // namespace bw
