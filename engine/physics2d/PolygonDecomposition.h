#pragma once
#include <array>
#include <vector>

#include "engine/math/Vector2.h"

namespace bw {

/// Twice the signed area of an outline; positive when counter-clockwise.
float SignedArea2(const std::vector<Vector2>& pts);

/// Removes repeated points (closer than `weld`), points on a straight line through their
/// neighbours and a closing point equal to the first; returns counter-clockwise order. Fewer than
/// 3 points come back when the outline encloses nothing.
std::vector<Vector2> CleanOutline(const std::vector<Vector2>& outline, float weld = 0.003f);

/// Ear clipping: three indices into `pts` per triangle, every triangle counter-clockwise,
/// whichever way the outline runs. Always ends, also on self-crossing outlines (a best effort:
/// back-turned corners give no triangle). Fewer than 3 points give none.
std::vector<std::array<int, 3>> TriangulateOutline(const std::vector<Vector2>& pts);

/// Splits a simple outline (any winding, concave or convex) into convex pieces of at most
/// `maxVertices` points: ear clipping into triangles, then greedy merging across shared edges.
/// Degenerate outlines and slivers give no pieces; self-crossing outlines give a best effort.
std::vector<std::vector<Vector2>> DecomposeOutline(const std::vector<Vector2>& outline,
                                                   int maxVertices = 8);

/// A convex polygon Box2D accepts, or empty: the convex hull of the points with welded and
/// near-collinear points removed, at most 8 points, and an area that is not vanishing.
std::vector<Vector2> SafeConvexPolygon(const std::vector<Vector2>& pts);

}  // namespace bw
