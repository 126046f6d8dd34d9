#include "engine/render/LineBuilder.h"

#include <algorithm>
#include <cmath>

namespace bw {

namespace {
Vector3 Perp(Vector3 d) { return {-d.y, d.x, 0}; }

Vector3 Dir(Vector3 a, Vector3 b) {
    Vector3 d{b.x - a.x, b.y - a.y, 0};
    return d.normalized();
}
}  // namespace

void BuildLine(const std::vector<Vector3>& in, const LineStyle& s, DrawList::Writer& w) {
    std::vector<Vector3> p;
    p.reserve(in.size());
    for (const Vector3& v : in)
        if (v.isFinite() && (p.empty() || (v - p.back()).sqrMagnitude() > 1e-12f)) p.push_back(v);
    bool loop = s.loop;
    // A loop given with its first point repeated at the end is the same loop.
    if (loop && p.size() > 2 && (p.front() - p.back()).sqrMagnitude() <= 1e-12f) p.pop_back();
    const size_t n = p.size();
    if (n < 2) return;
    if (n == 2) loop = false;

    // Width and colour run along the length, start to end (the closing segment included).
    std::vector<float> at(n + 1, 0.f);
    for (size_t i = 1; i <= n; ++i) {
        if (i == n && !loop) break;
        at[i] = at[i - 1] + Vector3::Distance(p[i - 1], p[i % n]);
    }
    const float total = loop ? at[n] : at[n - 1];
    auto widthAt = [&](float t) { return s.startWidth + (s.endWidth - s.startWidth) * t; };
    auto colorAt = [&](float t) { return Color::Lerp(s.startColor, s.endColor, t); };
    auto frac = [&](size_t i) { return total > 0 ? at[i] / total : 0.f; };

    if (s.cornerVertices <= 0) {
        // One pair of vertices per point, pushed out along the mitre so corners stay sharp.
        for (size_t i = 0; i < n; ++i) {
            bool hasPrev = loop || i > 0, hasNext = loop || i + 1 < n;
            Vector3 nPrev = hasPrev ? Perp(Dir(p[(i + n - 1) % n], p[i])) : Vector3{};
            Vector3 nNext = hasNext ? Perp(Dir(p[i], p[(i + 1) % n])) : Vector3{};
            Vector3 m = !hasPrev ? nNext : !hasNext ? nPrev : (nPrev + nNext).normalized();
            // A full reversal has no mitre: fall back to the segment's own normal.
            if (m == Vector3{}) m = nNext == Vector3{} ? nPrev : nNext;
            float half = widthAt(frac(i)) * 0.5f;
            float c = Vector3::Dot(m, hasNext ? nNext : nPrev);
            // Very sharp turns would throw the mitre far out; cap it at four half-widths.
            float len = c > 0.25f ? half / c : half * 4.f;
            Color col = colorAt(frac(i));
            w.Add(p[i] + m * len, {frac(i), 1}, col);
            w.Add(p[i] - m * len, {frac(i), 0}, col);
        }
        const size_t segs = loop ? n : n - 1;
        for (size_t i = 0; i < segs; ++i) {
            uint32_t a = static_cast<uint32_t>(2 * i), b = static_cast<uint32_t>(2 * ((i + 1) % n));
            w.Triangle(a, a + 1, b + 1);
            w.Triangle(a, b + 1, b);
        }
        return;
    }

    // Rounded: a quad per segment and a fan at every joint between them.
    const size_t segs = loop ? n : n - 1;
    for (size_t i = 0; i < segs; ++i) {
        Vector3 a = p[i], b = p[(i + 1) % n];
        Vector3 nn = Perp(Dir(a, b));
        float ta = frac(i), tb = frac(i + 1);
        float ha = widthAt(ta) * 0.5f, hb = widthAt(tb) * 0.5f;
        uint32_t base = w.count();
        w.Add(a + nn * ha, {ta, 1}, colorAt(ta));
        w.Add(a - nn * ha, {ta, 0}, colorAt(ta));
        w.Add(b + nn * hb, {tb, 1}, colorAt(tb));
        w.Add(b - nn * hb, {tb, 0}, colorAt(tb));
        w.Triangle(base, base + 1, base + 3);
        w.Triangle(base, base + 3, base + 2);
    }
    const size_t joints = loop ? n : n - 2;
    for (size_t j = 0; j < joints; ++j) {
        size_t i = loop ? j : j + 1;
        Vector3 dIn = Dir(p[(i + n - 1) % n], p[i]), dOut = Dir(p[i], p[(i + 1) % n]);
        float turn = std::atan2(Vector3::Cross(dIn, dOut).z, Vector3::Dot(dIn, dOut));
        if (std::fabs(turn) < 1e-4f) continue;
        // The gap opens on the outside of the turn: left turns open on the right side.
        Vector3 from = turn > 0 ? -Perp(dIn) : Perp(dIn);
        float t = frac(i), half = widthAt(t) * 0.5f;
        Color col = colorAt(t);
        uint32_t centre = w.count();
        w.Add(p[i], {t, 0.5f}, col);
        const int steps = s.cornerVertices + 1;
        for (int k = 0; k <= steps; ++k) {
            float ang = turn * k / steps;
            float cs = std::cos(ang), sn = std::sin(ang);
            Vector3 r{from.x * cs - from.y * sn, from.x * sn + from.y * cs, 0};
            w.Add(p[i] + r * half, {t, turn > 0 ? 0.f : 1.f}, col);
            if (k > 0) w.Triangle(centre, centre + k, centre + k + 1);
        }
    }
}

}  // namespace bw
