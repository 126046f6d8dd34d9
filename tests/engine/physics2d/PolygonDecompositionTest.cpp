/*
 * Checks how outlines are split into convex pieces, triangulated, and reduced to a hull that Box2D
 * takes. The results are judged by properties rather than by exact vertices: piece size, turn
 * direction, index range, and areas that add up to the area of the outline. That leaves the
 * algorithms free to cut differently. Broken input such as NaN, collinear or self-crossing points
 * is covered as well, where the demand is an empty result or merely an orderly end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/physics2d/PolygonDecomposition.h"

namespace bw {
namespace {

// SignedArea2 gives twice the area, hence the half. The sign carries the winding: positive for
// counter-clockwise, negative for clockwise.
float Area(const std::vector<Vector2>& p) { return SignedArea2(p) * 0.5f; }

// Walks the corners with wrap-around and demands a strict left turn at each. A clockwise piece
// fails, and so does one with three points in a line or a repeated point, since their cross
// product is 0.
bool Convex(const std::vector<Vector2>& p) {
    for (size_t i = 0; i < p.size(); ++i) {
        Vector2 a = p[i], b = p[(i + 1) % p.size()], c = p[(i + 2) % p.size()];
        if (Vector2::Cross(b - a, c - b) <= 0) return false;
    }
    return true;
}

// Returns 2 * points vertices, counter-clockwise, alternating between the outer and inner radius.
// With inner well below outer, each inner vertex is a reflex corner that the decomposition has to
// cut at.
std::vector<Vector2> Star(int points, float outer, float inner) {
    std::vector<Vector2> s;
    for (int i = 0; i < 2 * points; ++i) {
        float a = static_cast<float>(i) * 3.14159265f / points;
        float r = i % 2 ? inner : outer;
        s.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return s;
}

TEST(PolygonDecompositionTest, PiecesAreConvexSmallAndCoverTheOutline) {
    std::vector<Vector2> circle;
    // 0.15708 is about 2π / 40, so the 40 points go once around the unit circle without repeating
    // the first. The shape is already convex but has far more than 8 vertices, so it must be split
    // for its size alone.
    for (int i = 0; i < 40; ++i) circle.push_back({std::cos(i * 0.15708f), std::sin(i * 0.15708f)});
    struct Case {
        const char* name;
        std::vector<Vector2> outline;
        float area;
    } cases[] = {
        {"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1},
        {"L clockwise", {{0, 0}, {0, 3}, {1, 3}, {1, 1}, {3, 1}, {3, 0}}, 5},
        {"U", {{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}}, 7},
        {"star", Star(7, 2, 0.7f), 0},
        {"40-gon", circle, 0},
        {"comb",
         {{0, 0},
          {5, 0},
          {5, 2},
          {4.5f, 2},
          {4.5f, 1},
          {3.5f, 1},
          {3.5f, 2},
          {3, 2},
          {3, 1},
          {2, 1},
          {2, 2},
          {1.5f, 2},
          {1.5f, 1},
          {0.5f, 1},
          {0.5f, 2},
          {0, 2}},
         0},
    };
    for (auto& c : cases) {
        auto pieces = DecomposeOutline(c.outline);
        ASSERT_FALSE(pieces.empty()) << c.name;
        float total = 0;
        for (auto& p : pieces) {
            // Eight is the vertex limit the pieces have to respect to become Box2D polygons; below
            // three there is no area.
            EXPECT_LE(p.size(), 8u) << c.name;
            EXPECT_GE(p.size(), 3u) << c.name;
            EXPECT_TRUE(Convex(p)) << c.name;
            // Summing signed areas means that a gap lowers the total and an overlap raises it. For
            // the U the pieces must add up to 3 * 3 - 1 * 2 = 7.
            total += Area(p);
        }
        // A listed area of 0 means it is taken from the outline itself. The absolute value is
        // needed because an outline may run clockwise, while the pieces come out
        // counter-clockwise.
        float expected = c.area > 0 ? c.area : std::fabs(Area(c.outline));
        EXPECT_NEAR(total, expected, 1e-3f * expected) << c.name;
    }
    EXPECT_EQ(DecomposeOutline({{0, 0}, {1, 0}, {1, 1}, {0, 1}}).size(), 1u);
    // The L has one reflex corner, at (1, 1), and a single cut from there is enough, so more than
    // two pieces would be wasteful.
    EXPECT_LE(DecomposeOutline({{0, 0}, {0, 3}, {1, 3}, {1, 1}, {3, 1}, {3, 0}}).size(), 2u);
}

// Covers too few points, coincident points, collinear points, a triangle too small to keep, NaN,
// and a sliver of height 1e-7. Each must give an empty list rather than a piece that would be
// unusable as a shape.
TEST(PolygonDecompositionTest, DegenerateOutlinesGiveNothing) {
    float nan = std::nanf("");
    std::vector<std::vector<Vector2>> bad{
        {},
        {{0, 0}, {1, 1}},
        {{0, 0}, {0, 0}, {0, 0}},
        {{0, 0}, {1, 0}, {2, 0}, {3, 0}},
        {{0, 0}, {0.001f, 0}, {0, 0.001f}},
        {{0, 0}, {nan, 0}, {1, 1}},
        {{0, 0}, {1, 0}, {1, 1e-7f}},
    };
    for (auto& b : bad) EXPECT_TRUE(DecomposeOutline(b).empty()) << b.size();
    EXPECT_TRUE(SafeConvexPolygon({{0, 0}, {10, 0}, {5, 1e-6f}}).empty());
}

TEST(PolygonDecompositionTest, SelfCrossingOutlinesEndWithoutHanging) {
    // A bow tie and a scribble: any valid pieces will do, as long as it ends.
    auto bow = DecomposeOutline({{0, 0}, {2, 2}, {2, 0}, {0, 2}});
    for (auto& p : bow) EXPECT_TRUE(Convex(p));
    std::vector<Vector2> scribble;
    // Successive points jump 2.4 radians while the x radius cycles through 1, 2 and 3, so the
    // edges cross many times. There is no meaningful area to compare, so piece size is all that is
    // checked.
    for (int i = 0; i < 60; ++i)
        scribble.push_back({std::cos(i * 2.4f) * (1 + i % 3), std::sin(i * 2.4f) * 2});
    for (auto& p : DecomposeOutline(scribble)) EXPECT_LE(p.size(), 8u);
}

TEST(PolygonDecompositionTest, TriangulationCoversSimpleOutlinesInEitherWinding) {
    std::vector<Vector2> circle;
    for (int i = 0; i < 300; ++i)
        circle.push_back({std::cos(i * 0.020944f), std::sin(i * 0.020944f)});
    struct Case {
        const char* name;
        std::vector<Vector2> outline;
    } cases[] = {
        {"triangle", {{0, 0}, {1, 0}, {0, 1}}},
        {"L clockwise", {{0, 0}, {0, 3}, {1, 3}, {1, 1}, {3, 1}, {3, 0}}},
        {"U", {{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}}},
        {"star", Star(9, 2, 0.5f)},
        {"300-gon", circle},
    };
    for (auto& c : cases) {
        // Both directions go through the same checks, so a triangulator that ignored winding would
        // fail one of the passes.
        for (bool reversed : {false, true}) {
            auto pts = c.outline;
            if (reversed) std::reverse(pts.begin(), pts.end());
            auto tris = TriangulateOutline(pts);
            // A simple polygon of n corners splits into n - 2 triangles, so the 300-gon must give
            // 298. ASSERT stops here because the area sums below would mean little with a wrong
            // count.
            ASSERT_EQ(tris.size(), pts.size() - 2) << c.name << reversed;
            float total = 0;
            for (auto& t : tris) {
                // The indices refer to pts as passed in, after any reversal, not to an internally
                // reordered copy.
                float a = Area({pts[t[0]], pts[t[1]], pts[t[2]]});
                EXPECT_GT(a, 0) << c.name << reversed;  // one winding: counter-clockwise
                total += a;
            }
            EXPECT_NEAR(total, std::fabs(Area(pts)), 1e-3f * std::fabs(Area(pts)))
                << c.name << reversed;
        }
    }
    EXPECT_TRUE(TriangulateOutline({{0, 0}, {1, 1}}).empty());
    EXPECT_TRUE(TriangulateOutline({{0, 0}, {std::nanf(""), 1}, {1, 0}}).empty());
}

TEST(PolygonDecompositionTest, TriangulationOfCrossingOutlinesEndsWithIndicesInRange) {
    std::vector<std::vector<Vector2>> outlines{
        {{0, 0}, {2, 2}, {2, 0}, {0, 2}},                  // bow tie
        {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}, {1, 0}},  // traced twice
        {{0, 0}, {0, 0}, {0, 0}, {0, 0}},                  // one point
        {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {1, 0}},          // a line back and forth
    };
    std::vector<Vector2> eight;
    // The steps are 2π / 200 and twice that, so x makes one sine wave while y makes two: a figure
    // eight that crosses itself at the origin.
    for (int i = 0; i < 200; ++i)
        eight.push_back({std::sin(i * 0.0314159f), std::sin(i * 0.0628318f)});
    outlines.push_back(eight);
    for (auto& o : outlines) {
        for (auto& t : TriangulateOutline(o)) {
            for (int k : t) {
                EXPECT_GE(k, 0);
                EXPECT_LT(k, static_cast<int>(o.size()));
            }
            // Even when the outline has no valid triangulation, a returned triangle must have area
            // and be counter-clockwise. Returning no triangles passes too.
            EXPECT_GT(Area({o[t[0]], o[t[1]], o[t[2]]}), 0);
        }
    }
}

TEST(PolygonDecompositionTest, SafeConvexPolygonKeepsAHullBox2DAccepts) {
    // (0.5, 0.5) lies inside the hull and (0, 1.0001) nearly coincides with (0, 1), so both must
    // drop out and leave four corners.
    auto hull = SafeConvexPolygon({{0, 0}, {1, 0}, {0.5f, 0.5f}, {1, 1}, {0, 1}, {0, 1.0001f}});
    EXPECT_EQ(hull.size(), 4u);
    EXPECT_GT(Area(hull), 0);
    std::vector<Vector2> many;
    for (int i = 0; i < 12; ++i) many.push_back({std::cos(i * 0.5236f), std::sin(i * 0.5236f)});
    EXPECT_TRUE(SafeConvexPolygon(many).empty());  // more than 8: must be split first
}

}  // namespace
}  // namespace bw
