#include "engine/physics2d/PolygonDecomposition.h"

#include <gtest/gtest.h>

#include <cmath>

namespace bw {
namespace {

float Area(const std::vector<Vector2>& p) { return SignedArea2(p) * 0.5f; }

bool Convex(const std::vector<Vector2>& p) {
    for (size_t i = 0; i < p.size(); ++i) {
        Vector2 a = p[i], b = p[(i + 1) % p.size()], c = p[(i + 2) % p.size()];
        if (Vector2::Cross(b - a, c - b) <= 0) return false;
    }
    return true;
}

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
        {"comb", {{0, 0}, {5, 0}, {5, 2}, {4.5f, 2}, {4.5f, 1}, {3.5f, 1}, {3.5f, 2}, {3, 2}, {3, 1},
                  {2, 1}, {2, 2}, {1.5f, 2}, {1.5f, 1}, {0.5f, 1}, {0.5f, 2}, {0, 2}}, 0},
    };
    for (auto& c : cases) {
        auto pieces = DecomposeOutline(c.outline);
        ASSERT_FALSE(pieces.empty()) << c.name;
        float total = 0;
        for (auto& p : pieces) {
            EXPECT_LE(p.size(), 8u) << c.name;
            EXPECT_GE(p.size(), 3u) << c.name;
            EXPECT_TRUE(Convex(p)) << c.name;
            total += Area(p);
        }
        float expected = c.area > 0 ? c.area : std::fabs(Area(c.outline));
        EXPECT_NEAR(total, expected, 1e-3f * expected) << c.name;
    }
    EXPECT_EQ(DecomposeOutline({{0, 0}, {1, 0}, {1, 1}, {0, 1}}).size(), 1u);
    EXPECT_LE(DecomposeOutline({{0, 0}, {0, 3}, {1, 3}, {1, 1}, {3, 1}, {3, 0}}).size(), 2u);
}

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
    for (int i = 0; i < 60; ++i) scribble.push_back({std::cos(i * 2.4f) * (1 + i % 3), std::sin(i * 2.4f) * 2});
    for (auto& p : DecomposeOutline(scribble)) EXPECT_LE(p.size(), 8u);
}

TEST(PolygonDecompositionTest, SafeConvexPolygonKeepsAHullBox2DAccepts) {
    auto hull = SafeConvexPolygon({{0, 0}, {1, 0}, {0.5f, 0.5f}, {1, 1}, {0, 1}, {0, 1.0001f}});
    EXPECT_EQ(hull.size(), 4u);
    EXPECT_GT(Area(hull), 0);
    std::vector<Vector2> many;
    for (int i = 0; i < 12; ++i) many.push_back({std::cos(i * 0.5236f), std::sin(i * 0.5236f)});
    EXPECT_TRUE(SafeConvexPolygon(many).empty());  // more than 8: must be split first
}

}  // namespace
}  // namespace bw
