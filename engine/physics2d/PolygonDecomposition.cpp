#include "engine/physics2d/PolygonDecomposition.h"

#include <algorithm>
#include <cmath>

namespace bw {

namespace {

constexpr float kCollinear = 1e-6f;     // relative cross product below which a corner is straight
constexpr float kMinArea = 1e-4f;       // square units; 1 cm² — smaller pieces are dropped
constexpr float kHullWeld = 0.003f;     // above Box2D's own weld distance of 0.0025
constexpr float kLineTolerance = 0.0025f;  // distance from the neighbours' line that counts as straight

float Cross(Vector2 o, Vector2 a, Vector2 b) { return Vector2::Cross(a - o, b - o); }

bool Finite(const std::vector<Vector2>& pts) {
    for (Vector2 p : pts)
        if (!p.isFinite()) return false;
    return true;
}

// Relative test so that large and small outlines behave alike.
bool IsStraight(Vector2 a, Vector2 b, Vector2 c) {
    float len = (c - a).magnitude();
    if (len < 1e-9f) return true;
    float dist = std::fabs(Cross(a, b, c)) / len;
    return dist < std::max(kLineTolerance * 0.2f, kCollinear * len);
}

bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    float d1 = Cross(a, b, p), d2 = Cross(b, c, p), d3 = Cross(c, a, p);
    return d1 >= 0 && d2 >= 0 && d3 >= 0;
}

bool ConvexLoop(const std::vector<Vector2>& pts) {
    size_t n = pts.size();
    for (size_t i = 0; i < n; ++i)
        if (Cross(pts[i], pts[(i + 1) % n], pts[(i + 2) % n]) <= 0) return false;
    return true;
}

}  // namespace

float SignedArea2(const std::vector<Vector2>& pts) {
    float a = 0;
    for (size_t i = 0, n = pts.size(); i < n; ++i) a += Vector2::Cross(pts[i], pts[(i + 1) % n]);
    return a;
}

std::vector<Vector2> CleanOutline(const std::vector<Vector2>& outline, float weld) {
    if (!Finite(outline)) return {};
    std::vector<Vector2> pts;
    for (Vector2 p : outline)
        if (pts.empty() || (p - pts.back()).sqrMagnitude() > weld * weld) pts.push_back(p);
    while (pts.size() > 1 && (pts.front() - pts.back()).sqrMagnitude() <= weld * weld) pts.pop_back();
    bool changed = true;
    while (changed && pts.size() >= 3) {
        changed = false;
        for (size_t i = 0; i < pts.size() && pts.size() >= 3; ++i) {
            size_t n = pts.size();
            if (IsStraight(pts[(i + n - 1) % n], pts[i], pts[(i + 1) % n])) {
                pts.erase(pts.begin() + static_cast<long>(i));
                changed = true;
            }
        }
    }
    if (pts.size() < 3) return {};
    if (SignedArea2(pts) < 0) std::reverse(pts.begin(), pts.end());
    return pts;
}

std::vector<Vector2> SafeConvexPolygon(const std::vector<Vector2>& in) {
    if (in.size() < 3 || !Finite(in)) return {};
    std::vector<Vector2> pts;
    for (Vector2 p : in) {
        bool dup = false;
        for (Vector2 q : pts) dup = dup || (p - q).sqrMagnitude() <= kHullWeld * kHullWeld;
        if (!dup) pts.push_back(p);
    }
    if (pts.size() < 3) return {};
    // Monotone chain hull, counter-clockwise, collinear points dropped.
    std::sort(pts.begin(), pts.end(),
              [](Vector2 a, Vector2 b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    std::vector<Vector2> hull(2 * pts.size());
    size_t k = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        while (k >= 2 && Cross(hull[k - 2], hull[k - 1], pts[i]) <= 0) --k;
        hull[k++] = pts[i];
    }
    for (size_t i = pts.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && Cross(hull[k - 2], hull[k - 1], pts[i - 1]) <= 0) --k;
        hull[k++] = pts[i - 1];
    }
    hull.resize(k > 0 ? k - 1 : 0);
    bool changed = true;
    while (changed && hull.size() >= 3) {
        changed = false;
        for (size_t i = 0; i < hull.size() && hull.size() >= 3; ++i) {
            size_t n = hull.size();
            if (IsStraight(hull[(i + n - 1) % n], hull[i], hull[(i + 1) % n])) {
                hull.erase(hull.begin() + static_cast<long>(i));
                changed = true;
            }
        }
    }
    if (hull.size() < 3 || hull.size() > 8) return {};
    if (SignedArea2(hull) * 0.5f < kMinArea) return {};
    return hull;
}

std::vector<std::vector<Vector2>> DecomposeOutline(const std::vector<Vector2>& outline,
                                                   int maxVertices) {
    std::vector<Vector2> pts = CleanOutline(outline);
    if (pts.size() < 3 || SignedArea2(pts) * 0.5f < kMinArea) return {};
    maxVertices = std::clamp(maxVertices, 3, 8);
    if (static_cast<int>(pts.size()) <= maxVertices && ConvexLoop(pts)) return {pts};

    // Ear clipping over indices into pts.
    std::vector<std::vector<int>> pieces;
    std::vector<int> idx(pts.size());
    for (size_t i = 0; i < idx.size(); ++i) idx[i] = static_cast<int>(i);
    while (idx.size() > 3) {
        size_t n = idx.size();
        int ear = -1;
        for (size_t i = 0; i < n && ear < 0; ++i) {
            Vector2 a = pts[idx[(i + n - 1) % n]], b = pts[idx[i]], c = pts[idx[(i + 1) % n]];
            if (Cross(a, b, c) <= 0) continue;
            bool empty = true;
            for (size_t j = 0; j < n && empty; ++j) {
                if (j == i || j == (i + 1) % n || j == (i + n - 1) % n) continue;
                Vector2 p = pts[idx[j]];
                if (p == a || p == b || p == c) continue;
                if (InTriangle(p, a, b, c)) empty = false;
            }
            if (empty) ear = static_cast<int>(i);
        }
        // A self-crossing outline may have no clean ear; cut the first convex corner (or any) so
        // that clipping always ends.
        if (ear < 0)
            for (size_t i = 0; i < n && ear < 0; ++i)
                if (Cross(pts[idx[(i + n - 1) % n]], pts[idx[i]], pts[idx[(i + 1) % n]]) > 0)
                    ear = static_cast<int>(i);
        if (ear < 0) ear = 0;
        size_t e = static_cast<size_t>(ear);
        int a = idx[(e + n - 1) % n], b = idx[e], c = idx[(e + 1) % n];
        if (Cross(pts[a], pts[b], pts[c]) > 0) pieces.push_back({a, b, c});
        idx.erase(idx.begin() + ear);
    }
    if (Cross(pts[idx[0]], pts[idx[1]], pts[idx[2]]) > 0) pieces.push_back(idx);

    // Greedy merge of neighbours across a shared edge while the result stays convex and small.
    auto toPts = [&](const std::vector<int>& p) {
        std::vector<Vector2> out;
        for (int i : p) out.push_back(pts[i]);
        return out;
    };
    bool merged = true;
    while (merged) {
        merged = false;
        for (size_t i = 0; i < pieces.size() && !merged; ++i) {
            for (size_t j = i + 1; j < pieces.size() && !merged; ++j) {
                const auto& P = pieces[i];
                const auto& Q = pieces[j];
                if (static_cast<int>(P.size() + Q.size()) - 2 > maxVertices) continue;
                for (size_t pi = 0; pi < P.size() && !merged; ++pi) {
                    int u = P[pi], v = P[(pi + 1) % P.size()];
                    for (size_t qi = 0; qi < Q.size(); ++qi) {
                        if (Q[qi] != v || Q[(qi + 1) % Q.size()] != u) continue;
                        std::vector<int> m;
                        for (size_t k = 0; k < P.size(); ++k) m.push_back(P[(pi + 1 + k) % P.size()]);
                        for (size_t k = 2; k < Q.size(); ++k) m.push_back(Q[(qi + k) % Q.size()]);
                        if (!ConvexLoop(toPts(m))) break;
                        pieces[i] = m;
                        pieces.erase(pieces.begin() + static_cast<long>(j));
                        merged = true;
                        break;
                    }
                }
            }
        }
    }
    std::vector<std::vector<Vector2>> out;
    for (const auto& p : pieces) {
        auto v = toPts(p);
        if (SignedArea2(v) * 0.5f >= kMinArea) out.push_back(std::move(v));
    }
    return out;
}

}  // namespace bw
