#include "engine/math/Triangulator.h"

#include <algorithm>
#include <cmath>

namespace bw {

namespace {

struct P2 {
    double x, y;
};

double Cross(P2 a, P2 b, P2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); }
double Len(P2 a, P2 b) { return std::hypot(b.x - a.x, b.y - a.y); }

// The ring of corners still to be clipped, as a doubly linked list over the kept indices.
struct Ring {
    std::vector<P2> pt;
    std::vector<int> prev, next, id;
    int count = 0;

    void Remove(int i) {
        next[prev[i]] = next[i];
        prev[next[i]] = prev[i];
        --count;
    }
    // A turn so slight that the corner adds no area: collinear runs, spikes that double back.
    bool Flat(int i) const {
        P2 a = pt[prev[i]], b = pt[i], c = pt[next[i]];
        return std::fabs(Cross(a, b, c)) <= 1e-6 * Len(a, b) * Len(b, c);
    }
    bool Same(int i, int j) const { return pt[i].x == pt[j].x && pt[i].y == pt[j].y; }
    // Point i inside or on the counter-clockwise triangle (a, b, c).
    bool InTriangle(int i, int a, int b, int c) const {
        P2 p = pt[i];
        return Cross(pt[a], pt[b], p) >= 0 && Cross(pt[b], pt[c], p) >= 0 &&
               Cross(pt[c], pt[a], p) >= 0;
    }
    bool IsEar(int b) const {
        int a = prev[b], c = next[b];
        if (Cross(pt[a], pt[b], pt[c]) <= 0) return false;
        for (int v = next[c]; v != a; v = next[v]) {
            // A corner repeated where the outline touches itself lies on the ear, not in it.
            if (Same(v, a) || Same(v, b) || Same(v, c)) continue;
            if (InTriangle(v, a, b, c)) return false;
        }
        return true;
    }
};

}  // namespace

float Triangulator::SignedArea(std::span<const Vector2> points) {
    double sum = 0;
    for (size_t i = 0, n = points.size(); i < n; ++i) {
        const Vector2& a = points[i];
        const Vector2& b = points[(i + 1) % n];
        sum += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    return static_cast<float>(sum * 0.5);
}

std::vector<int> Triangulator::Triangulate(std::span<const Vector2> points) {
    std::vector<int> out;
    if (points.size() < 3) return out;
    for (const Vector2& p : points)
        if (!p.isFinite()) return out;

    // Drop repeated neighbours (also the closing copy of the first corner).
    Ring r;
    for (size_t i = 0; i < points.size(); ++i) {
        P2 p{points[i].x, points[i].y};
        if (!r.pt.empty() && r.pt.back().x == p.x && r.pt.back().y == p.y) continue;
        r.pt.push_back(p);
        r.id.push_back(static_cast<int>(i));
    }
    while (r.pt.size() > 1 && r.pt.front().x == r.pt.back().x && r.pt.front().y == r.pt.back().y) {
        r.pt.pop_back();
        r.id.pop_back();
    }
    const int n = static_cast<int>(r.pt.size());
    if (n < 3) return out;

    double area2 = 0;
    for (int i = 0; i < n; ++i) {
        P2 a = r.pt[i], b = r.pt[(i + 1) % n];
        area2 += a.x * b.y - b.x * a.y;
    }
    if (area2 == 0) return out;
    // Work counter-clockwise whichever way the outline came in.
    if (area2 < 0) {
        std::reverse(r.pt.begin(), r.pt.end());
        std::reverse(r.id.begin(), r.id.end());
    }
    r.prev.resize(n);
    r.next.resize(n);
    for (int i = 0; i < n; ++i) {
        r.prev[i] = (i + n - 1) % n;
        r.next[i] = (i + 1) % n;
    }
    r.count = n;
    out.reserve(3 * static_cast<size_t>(n - 2));

    auto emit = [&](int b) {
        out.push_back(r.id[r.prev[b]]);
        out.push_back(r.id[b]);
        out.push_back(r.id[r.next[b]]);
    };

    int cur = 0, stall = 0;
    while (r.count > 3) {
        if (r.Flat(cur)) {
            int p = r.prev[cur];
            r.Remove(cur);
            cur = p;
            stall = 0;
            continue;
        }
        if (r.IsEar(cur)) {
            int nx = r.next[cur];
            emit(cur);
            r.Remove(cur);
            cur = nx;
            stall = 0;
            continue;
        }
        cur = r.next[cur];
        if (++stall <= r.count) continue;
        // No clean ear left: the outline crosses itself or rounding hides the ear. Clip the
        // sharpest convex corner so the work always ends.
        int best = -1;
        double bestTurn = 0;
        int v = cur;
        do {
            double t = Cross(r.pt[r.prev[v]], r.pt[v], r.pt[r.next[v]]);
            if (t > bestTurn) bestTurn = t, best = v;
            v = r.next[v];
        } while (v != cur);
        if (best < 0) break;
        cur = r.next[best];
        emit(best);
        r.Remove(best);
        stall = 0;
    }
    if (r.count == 3 && !r.Flat(cur) && Cross(r.pt[r.prev[cur]], r.pt[cur], r.pt[r.next[cur]]) > 0)
        emit(cur);
    return out;
}

}  // namespace bw
