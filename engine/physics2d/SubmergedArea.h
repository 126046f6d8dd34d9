#pragma once
#include <vector>

#include "engine/math/Vector2.h"

namespace bw {

/// The part of a shape below a horizontal fluid surface.
struct Submerged {
    float area = 0;        ///< square units under the surface
    Vector2 centroid;      ///< centre of the submerged part (meaningless when area is 0)
};

/// A convex polygon (world points, any winding) clipped by the line y = surfaceY.
Submerged SubmergedPolygon(const std::vector<Vector2>& pts, float surfaceY);
/// A circle cut by the line y = surfaceY: the exact circular segment below it.
Submerged SubmergedCircle(Vector2 center, float radius, float surfaceY);

}  // namespace bw
