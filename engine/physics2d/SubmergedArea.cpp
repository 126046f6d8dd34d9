/*
 * Computes the area and centroid of the part of a polygon or circle that lies under a horizontal
 * line. The polygon is clipped and summed as triangles, the circle solved in closed form; a shape
 * with nothing submerged returns the default result with area 0.
 */
#include "engine/physics2d/SubmergedArea.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace bw {

Submerged SubmergedPolygon(const std::vector<Vector2>& pts, float s) {
    // Clip against the half-plane y <= s (Sutherland–Hodgman with one edge).
    std::vector<Vector2> clip;
    size_t n = pts.size();
    for (size_t i = 0; i < n; ++i) {
        Vector2 a = pts[i], b = pts[(i + 1) % n];
        bool ain = a.y <= s, bin = b.y <= s;
        if (ain) clip.push_back(a);
        // Only an edge with one end on each side adds a crossing point, so b.y - a.y cannot be 0
        // here.
        if (ain != bin) {
            float t = (s - a.y) / (b.y - a.y);
            clip.push_back({a.x + (b.x - a.x) * t, s});
        }
    }
    Submerged out;
    if (clip.size() < 3) return out;
    float a2 = 0;
    Vector2 c;
    Vector2 o = clip[0];
    // Fan of signed triangles around the first point. Dividing by the signed sum cancels the
    // winding: a unit square at the origin cut at 0.5 gives a2 = 1, area 0.5 and centroid (0.5,
    // 0.25).
    for (size_t i = 1; i + 1 < clip.size(); ++i) {
        Vector2 e1 = clip[i] - o, e2 = clip[i + 1] - o;
        float t = Vector2::Cross(e1, e2);
        a2 += t;
        c += (e1 + e2) * (t / 3.f);
    }
    if (std::fabs(a2) < 1e-12f) return out;
    out.area = std::fabs(a2) * 0.5f;
    out.centroid = o + c / a2;
    return out;
}

Submerged SubmergedCircle(Vector2 center, float r, float s) {
    Submerged out;
    // Written as a negation so that a NaN radius is turned away too.
    if (!(r > 0)) return out;
    float d = std::clamp(s - center.y, -r, r);  // surface height above the centre
    float root = std::sqrt(std::max(0.f, r * r - d * d));
    // Checks at the ends: d = r gives the full πr², d = 0 half of it, d = -r gives 0.
    out.area = r * r * (std::numbers::pi_v<float> - std::acos(d / r)) + d * root;
    if (out.area <= 0) {
        out.area = 0;
        return out;
    }
    // First moment of the part below y = d about the centre: -(2/3)(r² - d²)^(3/2).
    float moment = -(2.f / 3.f) * root * root * root;
    out.centroid = {center.x, center.y + moment / out.area};
    return out;
}

}  // namespace bw
