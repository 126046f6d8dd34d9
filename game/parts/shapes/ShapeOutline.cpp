#include "game/parts/shapes/ShapeOutline.h"

#include <algorithm>
#include <cmath>

#include "game/parts/shapes/DrawMode.h"

namespace bw {

namespace ShapeOutline {

namespace {

bool Close(Vector2 a, Vector2 b) { return (a - b).sqrMagnitude() <= kWeld * kWeld; }

// b lies on the line from a to c (within kStraight), between or beyond them alike: a stroke that
// turns straight back on itself keeps its turning point only when it moved away far enough.
bool OnLine(Vector2 a, Vector2 b, Vector2 c) {
    Vector2 d = c - a;
    float len = d.magnitude();
    if (len <= kWeld) return Close(a, b);
    if (std::fabs(Vector2::Cross(d, b - a)) / len > kStraight) return false;
    float t = Vector2::Dot(b - a, d) / (len * len);
    return t >= 0 && t <= 1;
}

}  // namespace

std::vector<Vector2> CleanStroke(const std::vector<Vector2>& stroke, bool closed) {
    std::vector<Vector2> pts;
    pts.reserve(stroke.size());
    for (Vector2 p : stroke) {
        if (!p.isFinite()) continue;
        if (pts.empty() || !Close(p, pts.back())) pts.push_back(p);
    }
    // One pass against the last kept point: a run of points along a line collapses to its ends.
    std::vector<Vector2> out;
    out.reserve(pts.size());
    for (size_t i = 0; i < pts.size(); ++i) {
        if (!out.empty() && i + 1 < pts.size() && OnLine(out.back(), pts[i], pts[i + 1])) continue;
        out.push_back(pts[i]);
    }
    if (!closed) return out;
    while (out.size() > 1 && Close(out.front(), out.back())) out.pop_back();
    // Straight corners across the seam of the loop.
    while (out.size() >= 3 && OnLine(out[out.size() - 2], out.back(), out.front())) out.pop_back();
    while (out.size() >= 3 && OnLine(out.back(), out.front(), out[1])) out.erase(out.begin());
    return out;
}

Vector2 Mean(const std::vector<Vector2>& pts) {
    if (pts.empty()) return {};
    double x = 0, y = 0;
    for (Vector2 p : pts) {
        x += p.x;
        y += p.y;
    }
    double n = static_cast<double>(pts.size());
    return {static_cast<float>(x / n), static_cast<float>(y / n)};
}

std::vector<Vector2> Shifted(const std::vector<Vector2>& pts, Vector2 c) {
    std::vector<Vector2> out;
    out.reserve(pts.size());
    for (Vector2 p : pts) out.push_back(p - c);
    return out;
}

bool IsOpenStroke(const std::vector<Vector2>& stroke) {
    if (stroke.size() < 2) return false;
    return Vector2::Distance(stroke.front(), stroke.back()) >= kClosedGap;
}

float BandHalfWidth(float zoom) {
    if (!std::isfinite(zoom) || zoom <= 0) return kMaxBandHalfWidth;
    return std::min(zoom * kBandWidthPerZoom, kMaxBandHalfWidth);
}

std::vector<Vector2> Band(const std::vector<Vector2>& q, float w) {
    const size_t n = q.size();
    if (n < 2) return {};
    std::vector<Vector2> normals(n);
    Vector2 last{0, 1};
    for (size_t i = 0; i < n; ++i) {
        Vector2 from = i == 0 ? q[i] : q[i - 1];
        Vector2 to = i + 2 < n ? q[i + 1] : q[i];
        Vector2 d = (to - from).normalized();
        // A two-point line has no such span at its start; a point whose neighbours coincide has
        // none at all and keeps the last side.
        if (d == Vector2{}) d = (q[std::min(i + 1, n - 1)] - from).normalized();
        Vector2 nrm = d == Vector2{} ? last : Vector2{-d.y, d.x};
        normals[i] = last = nrm;
    }
    std::vector<Vector2> out;
    out.reserve(2 * n);
    for (size_t i = 0; i < n; ++i) out.push_back(q[i] + normals[i] * w);
    for (size_t i = n; i-- > 0;) out.push_back(q[i] - normals[i] * w);
    return out;
}

std::vector<Vector2> CircleOutline(Vector2 drag) {
    float r = drag.magnitude();
    std::vector<Vector2> out;
    out.reserve(kCirclePoints);
    constexpr double kStep = 2 * 3.14159265358979323846 / kCirclePoints;
    for (int i = 0; i < kCirclePoints; ++i) {
        double a = kStep * i;  // counter-clockwise about z from straight up
        out.push_back({static_cast<float>(-std::sin(a) * r), static_cast<float>(std::cos(a) * r)});
    }
    return out;
}

std::vector<Vector2> RectangleOutline(Vector2 d) {
    return {{0, d.y}, {d.x, d.y}, {d.x, 0}, {0, 0}};
}

Bounds BoundsOf(const std::vector<Vector2>& pts) {
    if (pts.empty()) return {};
    Bounds b{pts[0], pts[0]};
    for (Vector2 p : pts) {
        b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
        b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
    }
    return b;
}

std::vector<Vector2> TextureCoords(const std::vector<Vector2>& pts) {
    Vector2 s = BoundsOf(pts).size().normalized();
    float sx = s.x > 1e-6f ? s.x : 1.f, sy = s.y > 1e-6f ? s.y : 1.f;
    std::vector<Vector2> out;
    out.reserve(pts.size());
    for (Vector2 p : pts) out.push_back({p.x / sx / 10.f, p.y / sy / 10.f});
    return out;
}

}  // namespace ShapeOutline

const char* DrawModeName(DrawMode m) {
    switch (m) {
        case DrawMode::Polygon:
            return "Polygon";
        case DrawMode::Square:
            return "Square";
        case DrawMode::Triangle:
            return "Triangle";
        case DrawMode::Circle:
            return "Circle";
    }
    return "";
}

}  // namespace bw
