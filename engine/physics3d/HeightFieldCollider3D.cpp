/*
 * Treats a grid of height samples as a triangle surface and answers height, ray, nearest-point and
 * bounds queries on it. Vertex turns a sample into a world point for both HeightAt and RayCell, so
 * heights and rays follow the same triangles. Raycast first clips the ray to Bounds, which relies
 * on the extremes cached by SetHeights, and then visits only the cells below the remaining
 * stretch. The object's position places the grid; its rotation and scale are not used.
 */
#include "engine/physics3d/HeightFieldCollider3D.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Log.h"
#include "engine/scene/Object.h"

namespace bw {

bool HeightFieldCollider3D::SetHeights(int columns, int rows, std::vector<float> h) {
    // The whole input is checked before a member changes, so a refused call leaves the old grid
    // intact. At least two samples each way are needed because the cell size divides by the count
    // less one.
    bool ok = columns >= 2 && rows >= 2 &&
              h.size() == static_cast<size_t>(columns) * static_cast<size_t>(rows) &&
              std::all_of(h.begin(), h.end(), [](float v) { return std::isfinite(v); });
    if (!ok) {
        Log::Line(
            object()->name +
            ": height field needs at least 2 × 2 finite heights matching its size; unchanged");
        return false;
    }
    columns_ = columns;
    rows_ = rows;
    heights_ = std::move(h);
    // Every ray asks for the bounds first; the extremes change only here.
    auto [lo, hi] = std::minmax_element(heights_.begin(), heights_.end());
    lowest_ = *lo;
    highest_ = *hi;
    return true;
}

bool HeightFieldCollider3D::SetSize(Vector3 s) {
    if (!s.isFinite() || s.x <= 0 || s.y <= 0 || s.z <= 0) {
        Log::Line(object()->name + ": height field size must be positive; unchanged");
        return false;
    }
    size_ = s;
    return true;
}

Vector3 HeightFieldCollider3D::Vertex(int i, int j) const {
    Vector3 o = transform().position();
    float cx = size_.x / static_cast<float>(columns_ - 1),
          cz = size_.z / static_cast<float>(rows_ - 1);
    // Samples are stored row by row: with 3 columns, column 1 of row 2 is index 2 * 3 + 1 = 7.
    return {o.x + i * cx, o.y + heights_[static_cast<size_t>(j * columns_ + i)] * size_.y,
            o.z + j * cz};
}

std::optional<float> HeightFieldCollider3D::HeightAt(float x, float z) const {
    Vector3 o = transform().position();
    float cx = size_.x / static_cast<float>(columns_ - 1),
          cz = size_.z / static_cast<float>(rows_ - 1);
    float u = (x - o.x) / cx, v = (z - o.z) / cz;
    // The negated test also turns away NaN coordinates, for which every comparison is false.
    if (!(u >= 0 && v >= 0 && u <= columns_ - 1 && v <= rows_ - 1)) return std::nullopt;
    // A point on the far edge belongs to the last cell. With 3 columns, u = 2 gives i = 1 and a
    // fraction of 1 instead of reading a column past the end.
    int i = std::min(static_cast<int>(u), columns_ - 2),
        j = std::min(static_cast<int>(v), rows_ - 2);
    // Position within the cell, from 0 to 1. For corner heights h00 = 0, h10 = 1, h11 = 3, h01 = 2
    // and fractions 0.75 and 0.25, the lower triangle gives 0.75 + 0.5 = 1.25. On the diagonal
    // both formulas agree, so the surface has no step there.
    float fu = u - i, fv = v - j;
    float h00 = Vertex(i, j).y, h10 = Vertex(i + 1, j).y, h01 = Vertex(i, j + 1).y,
          h11 = Vertex(i + 1, j + 1).y;
    // Triangles (00, 10, 11) below the diagonal and (00, 11, 01) above it.
    if (fu >= fv) return h00 + (h10 - h00) * fu + (h11 - h10) * fv;
    return h00 + (h11 - h01) * fu + (h01 - h00) * fv;
}

namespace {
// Möller–Trumbore test. The sign of det is not checked, so triangles are hit from either side, and
// t is measured in lengths of d.
bool RayTriangle(Vector3 o, Vector3 d, Vector3 a, Vector3 b, Vector3 c, float& t) {
    Vector3 e1 = b - a, e2 = c - a, p = Vector3::Cross(d, e2);
    float det = Vector3::Dot(e1, p);
    if (std::fabs(det) < 1e-12f) return false;
    float inv = 1 / det;
    Vector3 s = o - a;
    float u = Vector3::Dot(s, p) * inv;
    // The small slack lets a ray along a shared edge hit at least one neighbour instead of
    // slipping between them through rounding.
    if (u < -1e-6f || u > 1 + 1e-6f) return false;
    Vector3 q = Vector3::Cross(s, e1);
    float v = Vector3::Dot(d, q) * inv;
    if (v < -1e-6f || u + v > 1 + 1e-6f) return false;
    t = Vector3::Dot(e2, q) * inv;
    return t >= 0;
}
}  // namespace

// Tests both triangles of a cell and keeps the nearer hit. best and n change only when a hit beats
// the current best within maxT, so the caller can carry them from cell to cell.
bool HeightFieldCollider3D::RayCell(int i, int j, Vector3 o, Vector3 d, float maxT, float& best,
                                    Vector3& n) const {
    Vector3 a = Vertex(i, j), b = Vertex(i + 1, j), c = Vertex(i + 1, j + 1), e = Vertex(i, j + 1);
    bool hit = false;
    float t;
    if (RayTriangle(o, d, a, c, b, t) && t <= maxT && t < best) {
        best = t;
        n = Vector3::Cross(c - a, b - a).normalized();
        hit = true;
    }
    if (RayTriangle(o, d, a, e, c, t) && t <= maxT && t < best) {
        best = t;
        n = Vector3::Cross(e - a, c - a).normalized();
        hit = true;
    }
    if (hit && n.y < 0) n = -n;  // the surface faces up
    return hit;
}

std::optional<RaycastHit3D> HeightFieldCollider3D::Raycast(Vector3 origin, Vector3 dir,
                                                           float maxDistance) const {
    // Walk the cells under the ray's footprint in x/z (a 2D DDA), testing each cell's triangles.
    Vector3 o = transform().position();
    float cx = size_.x / static_cast<float>(columns_ - 1),
          cz = size_.z / static_cast<float>(rows_ - 1);
    Vector3 mn, mx;
    Bounds(mn, mx);
    // Starting at 0 makes a ray that begins inside the bounds walk from its origin; t1 ends the
    // walk where the ray leaves the bounds or reaches maxDistance.
    float t0 = 0, t1 = maxDistance;
    const float ov[3] = {origin.x, origin.y, origin.z}, dv[3] = {dir.x, dir.y, dir.z};
    const float lo[3] = {mn.x, mn.y, mn.z}, hi[3] = {mx.x, mx.y, mx.z};
    for (int k = 0; k < 3; ++k) {
        if (std::fabs(dv[k]) < 1e-12f) {
            if (ov[k] < lo[k] || ov[k] > hi[k]) return std::nullopt;
            continue;
        }
        float a = (lo[k] - ov[k]) / dv[k], b = (hi[k] - ov[k]) / dv[k];
        if (a > b) std::swap(a, b);
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
        if (t0 > t1) return std::nullopt;
    }
    Vector3 p = origin + dir * t0;
    // Clamping is needed because a ray entering at the far edge would otherwise compute a cell one
    // past the last.
    int i = std::clamp(static_cast<int>((p.x - o.x) / cx), 0, columns_ - 2);
    int j = std::clamp(static_cast<int>((p.z - o.z) / cz), 0, rows_ - 2);
    int si = dir.x > 0 ? 1 : -1, sj = dir.z > 0 ? 1 : -1;
    float best = 1e30f;
    Vector3 n;
    // The walk only ever moves one way in x and in z, so a 3 × 3 grid visits at most 3 of its 4
    // cells; the limit merely bounds the loop.
    for (int guard = 0; guard < columns_ + rows_ + 4; ++guard) {
        // Cells come in order along the ray, so the first one with a hit ends the search.
        if (RayCell(i, j, origin, dir, t1, best, n)) break;
        // Distance along the ray to the next cell boundary in x and in z.
        float tx = 1e30f, tz = 1e30f;
        // The next boundary is the cell's far side when moving up the axis, its near side when
        // moving down. With cx = 2, grid origin 0, i = 1, origin.x = 3 and dir.x = 0.5, it is at x
        // = 4, so tx = 2. A ray vertical in this axis keeps 1e30 and never steps along it.
        if (std::fabs(dir.x) > 1e-12f) tx = (o.x + (i + (si > 0 ? 1 : 0)) * cx - origin.x) / dir.x;
        if (std::fabs(dir.z) > 1e-12f) tz = (o.z + (j + (sj > 0 ? 1 : 0)) * cz - origin.z) / dir.z;
        if (std::min(tx, tz) > t1) break;
        if (tx < tz)
            i += si;
        else
            j += sj;
        if (i < 0 || j < 0 || i > columns_ - 2 || j > rows_ - 2) break;
    }
    if (best > maxDistance) return std::nullopt;
    RaycastHit3D hit;
    hit.collider = const_cast<HeightFieldCollider3D*>(this);
    hit.distance = best;
    hit.point = origin + dir * best;
    hit.normal = n;
    return hit;
}

// Moves a point straight down to the surface: over a height of 2, y = 5 becomes 2 while y = 1
// stays. Beside the grid, x and z are first clamped to its edge.
Vector3 HeightFieldCollider3D::ClosestPoint(Vector3 p) const {
    auto h = HeightAt(p.x, p.z);
    if (!h) {
        Vector3 mn, mx;
        Bounds(mn, mx);
        float x = std::clamp(p.x, mn.x, mx.x), z = std::clamp(p.z, mn.z, mx.z);
        h = HeightAt(x, z);
        // Rounding can put the clamped point just off the grid, where HeightAt returns nothing;
        // the bottom of the bounds then stands in.
        return {x, std::min(p.y, h.value_or(mn.y)), z};
    }
    return {p.x, std::min(p.y, *h), p.z};  // everything below the surface counts as inside
}

void HeightFieldCollider3D::Bounds(Vector3& mn, Vector3& mx) const {
    Vector3 o = transform().position();
    // The box always includes the object's own height. Samples from 0.2 to 0.5 with size.y = 10
    // span 0 to 5 above it, not 2 to 5, and negative samples extend the box below.
    mn = {o.x, o.y + std::min(lowest_ * size_.y, 0.f), o.z};
    mx = {o.x + size_.x, o.y + std::max(highest_ * size_.y, 0.f), o.z + size_.z};
}

}  // namespace bw
