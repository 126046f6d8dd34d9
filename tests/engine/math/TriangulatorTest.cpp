/*
 * Triangulates a table of outlines in both windings and judges the result by geometry instead of
 * by expected index lists. The returned indices refer to the input points, three to a triangle,
 * and the triangles must add up to the outline's area and cover sample points exactly once. The
 * helpers for area and containment work in double and serve as a reference that does not use
 * Triangulator. Two shorter tests fix the sign of SignedArea and the empty result for input that
 * encloses no area.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/math/Triangulator.h"

namespace bw {
namespace {

std::vector<Vector2> Reversed(std::vector<Vector2> v) {
    std::reverse(v.begin(), v.end());
    return v;
}

// Half the cross product of ab and ac, so counter-clockwise is positive: (0,0), (4,0), (0,3) gives
// 0.5 * (4 * 3 - 0 * 0) = 6. Widening one operand of each difference makes the subtraction itself
// run in double.
double TriArea(Vector2 a, Vector2 b, Vector2 c) {
    return 0.5 *
           ((double(b.x) - a.x) * (double(c.y) - a.y) - (double(b.y) - a.y) * (double(c.x) - a.x));
}

// Even-odd rule: the slit of a keyhole is crossed twice and cancels out.
bool InsidePolygon(const std::vector<Vector2>& poly, double x, double y) {
    bool in = false;
    // j trails i by one and starts at the last point, so the closing edge is tested too.
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        double xi = poly[i].x, yi = poly[i].y, xj = poly[j].x, yj = poly[j].y;
        // The first test holds only when the edge's ends lie on different sides of height y, so yj
        // - yi is never zero in the division and horizontal edges are skipped.
        if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) in = !in;
    }
    return in;
}

bool InsideTriangle(Vector2 a, Vector2 b, Vector2 c, double x, double y) {
    // The cross product is positive when the sample lies left of p to q. All three must be
    // strictly positive, so a point on an edge counts as outside and a clockwise triangle contains
    // nothing.
    auto side = [&](Vector2 p, Vector2 q) {
        return (double(q.x) - p.x) * (y - p.y) - (double(q.y) - p.y) * (x - p.x);
    };
    return side(a, b) > 0 && side(b, c) > 0 && side(c, a) > 0;
}

struct Outline {
    std::string name;
    std::vector<Vector2> points;
};

// Outlines drawn counter-clockwise; each case also runs reversed.
std::vector<Outline> Outlines() {
    std::vector<Outline> o;
    o.push_back({"triangle", {{0, 0}, {4, 0}, {0, 3}}});
    o.push_back({"square", {{0, 0}, {2, 0}, {2, 2}, {0, 2}}});
    o.push_back({"hexagon", {{2, 0}, {1, 1.7f}, {-1, 1.7f}, {-2, 0}, {-1, -1.7f}, {1, -1.7f}}});
    o.push_back({"L shape", {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}}});
    // Two notches between three teeth give four reflex corners, at y = 1; the area is 15 - 2 * 2 =
    // 11.
    o.push_back({"comb",
                 {{0, 0},
                  {5, 0},
                  {5, 3},
                  {4, 3},
                  {4, 1},
                  {3, 1},
                  {3, 3},
                  {2, 3},
                  {2, 1},
                  {1, 1},
                  {1, 3},
                  {0, 3}}});
    o.push_back({"arrow", {{0, 0}, {2, 1}, {4, 0}, {2, 4}}});
    o.push_back({"collinear runs",
                 {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 1}, {3, 2}, {1.5f, 2}, {0, 2}, {0, 1}}});
    // Repeats occur at the start, in the middle and across the seam, where the last point equals
    // the first.
    o.push_back(
        {"repeated points", {{0, 0}, {0, 0}, {2, 0}, {2, 2}, {2, 2}, {2, 2}, {0, 2}, {0, 0}}});
    // A square with a square hole, joined by a slit whose two corners repeat.
    o.push_back({"keyhole",
                 {{0, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 0}, {1, 1}, {1, 3}, {3, 3}, {3, 1}, {1, 1}}});
    // A terrain-like cut face: a bumpy top over a flat bottom full of collinear points.
    std::vector<Vector2> face;
    const int r = 33;
    for (int j = 0; j < r; ++j)
        face.push_back({500.0f / (r - 1) * j, 50.0f + 40.0f * std::sin(j * 0.9f) + (j % 3) * 7.0f});
    // Walks the top's x values backwards along y = 0, reading only the first r entries while
    // appending. The top stays at 10 or higher (50 - 40), so the two sides never touch.
    for (int i = 0; i < r; ++i) face.push_back({face[r - 1 - i].x, 0});
    // Top left to right, then bottom right to left, is clockwise; reversing it matches the winding
    // of the other outlines.
    o.push_back({"cut face", Reversed(face)});
    return o;
}

TEST(Triangulator, CoversEveryOutlineExactlyWithCounterClockwiseTriangles) {
    for (const Outline& base : Outlines()) {
        for (bool reverse : {false, true}) {
            std::vector<Vector2> pts = reverse ? Reversed(base.points) : base.points;
            SCOPED_TRACE(base.name + (reverse ? " (clockwise)" : " (counter-clockwise)"));
            std::vector<int> tris = Triangulator::Triangulate(pts);
            ASSERT_EQ(tris.size() % 3, 0u);
            ASSERT_FALSE(tris.empty());
            double sum = 0;
            for (size_t t = 0; t < tris.size(); t += 3) {
                for (int k = 0; k < 3; ++k) {
                    // These are assertions rather than expectations because the indices are used
                    // as subscripts just below.
                    ASSERT_GE(tris[t + k], 0);
                    ASSERT_LT(tris[t + k], static_cast<int>(pts.size()));
                }
                double a = TriArea(pts[tris[t]], pts[tris[t + 1]], pts[tris[t + 2]]);
                // Output triangles must be counter-clockwise even when the outline is given
                // clockwise.
                EXPECT_GT(a, 0) << "triangle " << t / 3 << " is flat or wound the other way";
                sum += a;
            }
            // SignedArea is negative for the reversed outline, while the triangle sum is positive
            // in both runs.
            double want = std::fabs(Triangulator::SignedArea(pts));
            EXPECT_NEAR(sum, want, want * 1e-5);

            // Equal areas could hide an overlap plus a gap: every sample inside the outline
            // must lie in exactly one triangle, every sample outside in none.
            float minX = pts[0].x, maxX = minX, minY = pts[0].y, maxY = minY;
            for (Vector2 p : pts) {
                minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
                minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
            }
            int wrong = 0;
            for (int sy = 0; sy < 37; ++sy) {
                for (int sx = 0; sx < 41; ++sx) {
                    // The fractional offsets keep samples off the border of the bounding box. A
                    // sample exactly on an edge shared by two triangles would be counted by
                    // neither.
                    double x = minX + (maxX - minX) * (sx + 0.31831) / 41;
                    double y = minY + (maxY - minY) * (sy + 0.61803) / 37;
                    int hits = 0;
                    for (size_t t = 0; t < tris.size(); t += 3)
                        hits +=
                            InsideTriangle(pts[tris[t]], pts[tris[t + 1]], pts[tris[t + 2]], x, y);
                    // An overlap shows as 2 hits, a gap as 0 inside, and a spill as 1 outside.
                    if (hits != (InsidePolygon(pts, x, y) ? 1 : 0)) ++wrong;
                }
            }
            EXPECT_EQ(wrong, 0) << "samples covered wrongly";
        }
    }
}

TEST(Triangulator, SignedAreaTellsTheWinding) {
    // A right triangle with legs 2 and 3: half of 6 is 3.
    std::vector<Vector2> ccw{{0, 0}, {2, 0}, {2, 3}};
    EXPECT_FLOAT_EQ(Triangulator::SignedArea(ccw), 3.0f);
    EXPECT_FLOAT_EQ(Triangulator::SignedArea(Reversed(ccw)), -3.0f);
}

TEST(Triangulator, GivesNothingWithoutAnArea) {
    // Covers too few points, coincident points, points on one line, a line folded back on itself,
    // and a NaN coordinate.
    const std::vector<std::vector<Vector2>> cases{
        {},
        {{1, 1}},
        {{0, 0}, {1, 0}},
        {{0, 0}, {0, 0}, {0, 0}},
        {{0, 0}, {1, 1}, {2, 2}, {3, 3}},
        {{0, 0}, {2, 0}, {1, 0}},
        {{0, 0}, {1, 0}, {NAN, 1}},
    };
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_TRUE(Triangulator::Triangulate(cases[i]).empty()) << "case " << i;
}

}  // namespace
}  // namespace bw
