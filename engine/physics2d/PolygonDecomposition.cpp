/*
 * Turns a closed outline into convex pieces small enough for the physics shapes. DecomposeOutline
 * cleans the points into counter-clockwise order, returns an already convex outline as it is, and
 * otherwise clips it into triangles and merges neighbours while they stay convex.
 * TriangulateOutline works on indices into the caller's points and accepts either winding, while
 * SafeConvexPolygon takes a loose set of points and builds their hull. All of them are pure
 * functions without shared state, and they answer unusable input with an empty result.
 */
#include "engine/physics2d/PolygonDecomposition.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>

namespace bw {

namespace {

constexpr float kCollinear = 1e-6f;  // relative cross product below which a corner is straight
constexpr float kMinArea = 1e-4f;    // square units; 1 cm² — smaller pieces are dropped
constexpr float kHullWeld = 0.003f;  // above Box2D's own weld distance of 0.0025
constexpr float kLineTolerance =
    0.0025f;  // distance from the neighbours' line that counts as straight

// Twice the signed area of triangle o, a, b: positive for a left turn, zero when the three are in
// line.
float Cross(Vector2 o, Vector2 a, Vector2 b) { return Vector2::Cross(a - o, b - o); }

bool Finite(const std::vector<Vector2>& pts) {
    for (Vector2 p : pts)
        if (!p.isFinite()) return false;
    return true;
}

// Relative test so that large and small outlines behave alike.
bool IsStraight(Vector2 a, Vector2 b, Vector2 c) {
    // When both neighbours coincide, the corner is the tip of a spike without area and there is no
    // line to measure against, so it counts as straight.
    float len = (c - a).magnitude();
    if (len < 1e-9f) return true;
    // The cross product is base times height, so dividing by the base gives b's distance from the
    // line through a and c. The limit is 0.0005 units until the neighbours are more than 500
    // apart; at 1000 it is 0.001.
    float dist = std::fabs(Cross(a, b, c)) / len;
    return dist < std::max(kLineTolerance * 0.2f, kCollinear * len);
}

// Expects a, b, c counter-clockwise. Points on the border count as inside, so a corner that merely
// touches an ear's edge still blocks it.
bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    float d1 = Cross(a, b, p), d2 = Cross(b, c, p), d3 = Cross(c, a, p);
    return d1 >= 0 && d2 >= 0 && d3 >= 0;
}

// Requires a strict left turn at each corner, so a straight corner fails too. A clockwise loop
// fails at once.
bool ConvexLoop(const std::vector<Vector2>& pts) {
    size_t n = pts.size();
    for (size_t i = 0; i < n; ++i)
        if (Cross(pts[i], pts[(i + 1) % n], pts[(i + 2) % n]) <= 0) return false;
    return true;
}

}  // namespace

// Shoelace sum, twice the enclosed area: a counter-clockwise unit square gives 2, a clockwise one
// -2. Callers halve it before comparing with kMinArea.
float SignedArea2(const std::vector<Vector2>& pts) {
    float a = 0;
    for (size_t i = 0, n = pts.size(); i < n; ++i) a += Vector2::Cross(pts[i], pts[(i + 1) % n]);
    return a;
}

// Welds only points that follow each other along the outline, so an outline may still touch itself
// elsewhere. The result has no straight corners and at least 3 points, or is empty.
std::vector<Vector2> CleanOutline(const std::vector<Vector2>& outline, float weld) {
    if (!Finite(outline)) return {};
    std::vector<Vector2> pts;
    for (Vector2 p : outline)
        if (pts.empty() || (p - pts.back()).sqrMagnitude() > weld * weld) pts.push_back(p);
    // The outline closes implicitly, so a last point that repeats the first would form an edge of
    // no length.
    while (pts.size() > 1 && (pts.front() - pts.back()).sqrMagnitude() <= weld * weld)
        pts.pop_back();
    bool changed = true;
    // Removing a corner gives its neighbours a new angle and may make them straight in turn, and
    // the erase makes the index skip one point. Passes therefore repeat until one removes nothing.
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

// Input order does not matter because the points are sorted and wrapped in their hull; dents are
// filled. The result is counter-clockwise with 3 to 8 corners.
std::vector<Vector2> SafeConvexPolygon(const std::vector<Vector2>& in) {
    if (in.size() < 3 || !Finite(in)) return {};
    std::vector<Vector2> pts;
    for (Vector2 p : in) {
        bool dup = false;
        // Compares with every point kept so far, not just the previous one, since the input need
        // not follow an outline.
        for (Vector2 q : pts) dup = dup || (p - q).sqrMagnitude() <= kHullWeld * kHullWeld;
        if (!dup) pts.push_back(p);
    }
    if (pts.size() < 3) return {};
    // Monotone chain hull, counter-clockwise, collinear points dropped.
    std::sort(pts.begin(), pts.end(),
              [](Vector2 a, Vector2 b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    // The lower and upper chains together can briefly hold nearly twice the points before the
    // pops.
    std::vector<Vector2> hull(2 * pts.size());
    size_t k = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        while (k >= 2 && Cross(hull[k - 2], hull[k - 1], pts[i]) <= 0) --k;
        hull[k++] = pts[i];
    }
    // The upper chain runs back from the rightmost point. The bound t keeps its pops from eating
    // into the finished lower chain.
    for (size_t i = pts.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && Cross(hull[k - 2], hull[k - 1], pts[i - 1]) <= 0) --k;
        hull[k++] = pts[i - 1];
    }
    // The upper chain ends on the point the lower one started with, so the last entry is a repeat.
    hull.resize(k > 0 ? k - 1 : 0);
    // The chain drops only exactly straight or right-turning corners; this pass also removes those
    // within IsStraight's tolerance.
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
    // A hull of more than 8 corners is refused whole rather than trimmed.
    if (hull.size() < 3 || hull.size() > 8) return {};
    if (SignedArea2(hull) * 0.5f < kMinArea) return {};
    return hull;
}

// Ear clipping: repeatedly cuts off a corner whose triangle holds no other corner, until three
// remain. Yields at most n - 2 triangles, fewer when flat or back-turned ones are skipped.
std::vector<std::array<int, 3>> TriangulateOutline(const std::vector<Vector2>& pts) {
    const int n = static_cast<int>(pts.size());
    if (n < 3 || !Finite(pts)) return {};
    // Work as if the outline ran counter-clockwise; triangles come out counter-clockwise.
    const float sign = SignedArea2(pts) < 0 ? -1.f : 1.f;
    auto turn = [&](int a, int b, int c) { return sign * Cross(pts[a], pts[b], pts[c]); };
    // A circular linked list of the remaining corners, so cutting one is constant time and the
    // indices into pts stay valid.
    std::vector<int> prev(n), next(n);
    for (int i = 0; i < n; ++i) {
        prev[i] = (i + n - 1) % n;
        next[i] = (i + 1) % n;
    }
    auto emit = [&](std::vector<std::array<int, 3>>& out, int a, int b, int c) {
        if (turn(a, b, c) <= 0) return;  // a sliver or a back-turned corner of a crossing outline
        if (sign > 0)
            out.push_back({a, b, c});
        else
            out.push_back({a, c, b});
    };
    // Only a reflex corner can lie inside an ear of a simple outline, and corners only ever turn
    // from reflex to convex while ears are cut: the reflex ones at the start go into a grid, so
    // that an ear is tested against the few corners near it.
    float minX = pts[0].x, maxX = pts[0].x, minY = pts[0].y, maxY = pts[0].y;
    for (Vector2 p : pts) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    // About one cell per point: 100 points give a 10 by 10 grid.
    const int side = std::max(1, static_cast<int>(std::sqrt(static_cast<float>(n))));
    // Both axes share the larger extent, which keeps cells square; the floor prevents a division
    // by zero when all points coincide.
    const float extent = std::max({maxX - minX, maxY - minY, 1e-6f});
    const float inv = static_cast<float>(side) / extent;
    auto cellOf = [&](float v, float lo) {
        // A point on the far edge computes to `side`, one past the last cell, and is clamped back
        // into it.
        return std::clamp(static_cast<int>((v - lo) * inv), 0, side - 1);
    };
    std::vector<std::vector<int>> grid(static_cast<size_t>(side * side));
    for (int i = 0; i < n; ++i)
        if (turn(prev[i], i, next[i]) <= 0)
            grid[static_cast<size_t>(cellOf(pts[i].y, minY) * side + cellOf(pts[i].x, minX))]
                .push_back(i);
    std::vector<bool> gone(static_cast<size_t>(n), false);
    auto isEar = [&](int b) {
        int a = prev[b], c = next[b];
        if (turn(a, b, c) <= 0) return false;
        Vector2 A = pts[a], B = pts[b], C = pts[c];
        float x0 = std::min({A.x, B.x, C.x}), x1 = std::max({A.x, B.x, C.x});
        float y0 = std::min({A.y, B.y, C.y}), y1 = std::max({A.y, B.y, C.y});
        for (int cy = cellOf(y0, minY), cy1 = cellOf(y1, minY); cy <= cy1; ++cy) {
            for (int cx = cellOf(x0, minX), cx1 = cellOf(x1, minX); cx <= cx1; ++cx) {
                for (int j : grid[static_cast<size_t>(cy * side + cx)]) {
                    // Cut corners stay in the grid and are skipped here, before their outdated
                    // links could be read.
                    if (gone[static_cast<size_t>(j)] || j == a || j == b || j == c) continue;
                    Vector2 P = pts[j];
                    if (P.x < x0 || P.x > x1 || P.y < y0 || P.y > y1) continue;
                    // Where an outline touches itself, another index can share a position with an
                    // ear's corner; it must not block the ear.
                    if (P == A || P == B || P == C) continue;
                    // Cuts since the grid was filled may have made this corner convex, and then it
                    // no longer needs testing.
                    if (turn(prev[j], j, next[j]) > 0) continue;
                    // InTriangle needs counter-clockwise order, so B and C swap for a clockwise
                    // outline.
                    bool inside = sign > 0 ? InTriangle(P, A, B, C) : InTriangle(P, A, C, B);
                    if (inside) return false;
                }
            }
        }
        return true;
    };
    std::vector<std::array<int, 3>> out;
    out.reserve(static_cast<size_t>(n - 2));
    auto cut = [&](int b) {
        emit(out, prev[b], b, next[b]);
        gone[static_cast<size_t>(b)] = true;
        next[prev[b]] = next[b];
        prev[next[b]] = prev[b];
    };
    int remaining = n, at = 0, misses = 0;
    while (remaining > 3) {
        if (isEar(at)) {
            int back = prev[at];
            cut(at);
            --remaining;
            // The cut changed the angle at both neighbours, so the search resumes at the previous
            // one, which may have become an ear.
            at = back;
            misses = 0;
            continue;
        }
        at = next[at];
        // Only a full round without an ear goes on to the forced cut below.
        if (++misses < remaining) continue;
        // A self-crossing outline may have no clean ear; cut the first convex corner (or any) so
        // that clipping always ends.
        int pick = at;
        for (int k = 0, j = at; k < remaining; ++k, j = next[j])
            if (turn(prev[j], j, next[j]) > 0) {
                pick = j;
                break;
            }
        at = prev[pick];
        cut(pick);
        --remaining;
        misses = 0;
    }
    emit(out, prev[at], at, next[at]);
    return out;
}

std::vector<std::vector<Vector2>> DecomposeOutline(const std::vector<Vector2>& outline,
                                                   int maxVertices) {
    std::vector<Vector2> pts = CleanOutline(outline);
    // A cleaned outline runs counter-clockwise, which the convexity test below relies on.
    if (pts.size() < 3) return {};
    maxVertices = std::clamp(maxVertices, 3, 8);
    if (static_cast<int>(pts.size()) <= maxVertices && ConvexLoop(pts)) {
        if (SignedArea2(pts) * 0.5f < kMinArea) return {};
        return {pts};
    }
    // No test of the net area here: the lobes of a figure eight cancel out, yet each is solid.

    std::vector<std::vector<int>> pieces;
    for (const auto& t : TriangulateOutline(pts)) pieces.push_back({t[0], t[1], t[2]});

    // Greedy merge of neighbours across a shared edge while the result stays convex and small.
    // Each directed edge knows the piece it belongs to, so a neighbour is found at once.
    auto toPts = [&](const std::vector<int>& p) {
        std::vector<Vector2> out;
        for (int i : p) out.push_back(pts[static_cast<size_t>(i)]);
        return out;
    };
    // Packs the directed edge u to v into one number. Triangles all come out counter-clockwise, so
    // two neighbours run along their shared edge in opposite directions and each finds the other
    // under the reversed key.
    auto key = [](int u, int v) {
        return (static_cast<uint64_t>(static_cast<uint32_t>(u)) << 32) | static_cast<uint32_t>(v);
    };
    std::unordered_map<uint64_t, size_t> owner;
    owner.reserve(pieces.size() * 3);
    for (size_t i = 0; i < pieces.size(); ++i)
        for (size_t k = 0; k < 3; ++k) owner[key(pieces[i][k], pieces[i][(k + 1) % 3])] = i;
    std::vector<bool> alive(pieces.size(), true);
    for (size_t i = 0; i < pieces.size(); ++i) {
        bool merged = true;
        while (merged && alive[i]) {
            merged = false;
            // A copy, because a merge replaces pieces[i] while the loop still reads P's size. The
            // outer loop then starts again on the enlarged piece.
            const std::vector<int> P = pieces[i];
            for (size_t pi = 0; pi < P.size() && !merged; ++pi) {
                int u = P[pi], v = P[(pi + 1) % P.size()];
                auto it = owner.find(key(v, u));
                if (it == owner.end() || it->second == i || !alive[it->second]) continue;
                size_t j = it->second;
                const std::vector<int>& Q = pieces[j];
                // The two ends of the shared edge occur in both pieces and count once: two
                // triangles make 3 + 3 - 2 = 4 corners.
                if (static_cast<int>(P.size() + Q.size()) - 2 > maxVertices) continue;
                size_t qi = 0;
                while (qi < Q.size() && !(Q[qi] == v && Q[(qi + 1) % Q.size()] == u)) ++qi;
                if (qi == Q.size()) continue;
                std::vector<int> m;
                // Walks P from v round to u, then adds Q's corners beyond the shared edge. P =
                // 0,1,2 and Q = 0,2,3 share edge 2-0, giving 0,1,2 and then 3.
                for (size_t k = 0; k < P.size(); ++k) m.push_back(P[(pi + 1 + k) % P.size()]);
                for (size_t k = 2; k < Q.size(); ++k) m.push_back(Q[(qi + k) % Q.size()]);
                // A failed merge has changed nothing yet, so the next edge can be tried.
                if (!ConvexLoop(toPts(m))) continue;
                // The shared edge is now interior and must not lead to a neighbour any more; Q's
                // other edges pass to piece i so that later lookups find the merged piece.
                owner.erase(key(u, v));
                owner.erase(key(v, u));
                for (size_t k = 0; k < Q.size(); ++k) {
                    auto e = owner.find(key(Q[k], Q[(k + 1) % Q.size()]));
                    if (e != owner.end() && e->second == j) e->second = i;
                }
                pieces[i] = std::move(m);
                pieces[j].clear();
                alive[j] = false;
                merged = true;
            }
        }
    }
    std::vector<std::vector<Vector2>> out;
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (!alive[i]) continue;
        auto v = toPts(pieces[i]);
        // The area limit applies after merging, so slivers absorbed by a neighbour survive and
        // only pieces still too small are dropped.
        if (SignedArea2(v) * 0.5f >= kMinArea) out.push_back(std::move(v));
    }
    return out;
}

}  // namespace bw
