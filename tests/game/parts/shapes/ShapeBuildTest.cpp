/*
 * Checks shape building from drawn strokes, dragged outlines and stored points down to the mesh
 * and collider pieces. Small generators make the input, ShapeBuilder turns it into a ShapeBuild,
 * and ExpectUsable applies the checks that hold for accepted results, while the separate tests
 * look at centre, size and point count. Refused input is tested through ok(), which must be false.
 * The last two tests call ShapeOutline directly, for the cleaning, band and texture steps.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/physics2d/PolygonDecomposition.h"
#include "game/parts/shapes/ShapeBuild.h"
#include "game/parts/shapes/ShapeOutline.h"

namespace bw {
namespace {

constexpr float kPi = 3.14159265f;

// The sign is kept because it carries the winding: ExpectUsable wants triangles above zero, and
// the loop test takes fabs of the whole outline so that its direction does not matter.
float Area(const std::vector<Vector2>& p) { return SignedArea2(p) * 0.5f; }

// A hand-drawn loop: `n` points around (cx, cy), the last one short of the first by `gap`.
std::vector<Vector2> Loop(int n, float r, Vector2 c, float gap = 0.2f) {
    std::vector<Vector2> s;
    // The gap is a length along the arc, so dividing by the radius gives the angle to leave out:
    // 0.2 at radius 2 stops 0.1 radians short of a full turn.
    float sweep = 2 * kPi - gap / r;
    for (int i = 0; i < n; ++i) {
        // Dividing by n - 1 puts the last point exactly at the end of the sweep; n must be at
        // least 2, or this is 0 / 0.
        float a = sweep * static_cast<float>(i) / static_cast<float>(n - 1);
        s.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    return s;
}

// Both ends are part of the result, so n points make n - 1 equal steps, and n must be at least 2.
// Tests that join lines have to skip the shared corner themselves.
std::vector<Vector2> Line(Vector2 a, Vector2 b, int n) {
    std::vector<Vector2> s;
    for (int i = 0; i < n; ++i)
        s.push_back(Vector2::Lerp(a, b, static_cast<float>(i) / static_cast<float>(n - 1)));
    return s;
}

// The curve passes through the origin at t = 0 and again at t = pi, which is the crossing.
// Dividing by n leaves the last point one step short of the start: with n = 120 and r = 2 it is
// about 0.15 away, near enough to count as closed.
std::vector<Vector2> FigureEight(int n, float r) {
    std::vector<Vector2> s;
    for (int i = 0; i < n; ++i) {
        float t = 2 * kPi * static_cast<float>(i) / static_cast<float>(n);
        s.push_back({r * std::sin(t), r * std::sin(2 * t) / 2});
    }
    return s;
}

// What must hold for anything the builder lets through: the mesh indexes the points with one
// winding, and every collider piece is a small convex polygon Box2D accepts.
void ExpectUsable(const ShapeBuild& b, const char* what) {
    // A failed ASSERT leaves only this helper, and the calling test runs on. Inside it, the early
    // return keeps the later checks from working on a refused build.
    ASSERT_TRUE(b.ok()) << what << ": " << b.error;
    ASSERT_FALSE(b.triangles.empty()) << what;
    EXPECT_EQ(b.uv.size(), b.points.size()) << what;
    for (auto& t : b.triangles) {
        // The cast turns a negative index into a huge one, so a single comparison covers both ends
        // of the range. It has to be fatal, as the next line indexes with the same values.
        for (int k : t) ASSERT_LT(static_cast<size_t>(k), b.points.size()) << what;
        // Strictly above zero, so a triangle with no area fails as well as one wound the other
        // way.
        EXPECT_GT(Area({b.points[t[0]], b.points[t[1]], b.points[t[2]]}), 0) << what;
    }
    for (auto& p : b.pieces) {
        EXPECT_FALSE(SafeConvexPolygon(p).empty()) << what;
        // Eight is Box2D's default limit for the corners of one polygon.
        EXPECT_LE(p.size(), 8u) << what;
    }
}

TEST(ShapeBuildTest, ClosedLoopBecomesAPolygonAroundItsCentroid) {
    auto stroke = Loop(60, 2, {5, 3});
    ShapeBuild b = ShapeBuilder::FromStroke(stroke, 20);
    ExpectUsable(b, "loop");
    EXPECT_EQ(b.collider, ShapeColliderKind::Polygon);
    Vector2 mean = ShapeOutline::Mean(stroke);
    EXPECT_NEAR(b.center.x, mean.x, 1e-4f);
    EXPECT_NEAR(b.center.y, mean.y, 1e-4f);
    // Local points plus the origin give back the drawn stroke: nothing moved in the world.
    ASSERT_EQ(b.points.size(), stroke.size());
    // The size check above is fatal because this loop indexes both lists with the same i.
    for (size_t i = 0; i < stroke.size(); ++i) {
        EXPECT_NEAR(b.points[i].x + b.center.x, stroke[i].x, 1e-4f);
        EXPECT_NEAR(b.points[i].y + b.center.y, stroke[i].y, 1e-4f);
    }
    EXPECT_NEAR(ShapeOutline::Mean(b.points).x, 0, 1e-4f);
    // The pieces must cover what the outline covers. Area lost in the decomposition, or counted
    // twice, moves the total away from the outline's area of about 12.5.
    float pieces = 0;
    for (auto& p : b.pieces) pieces += Area(p);
    EXPECT_NEAR(pieces, std::fabs(Area(b.points)), 0.01f);
}

TEST(ShapeBuildTest, EndsOneUnitApartMakeABandAndCloserEndsAPolygon) {
    // The limit belongs to the band: ends 1.0 apart are open, 0.99 apart are closed.
    struct Case {
        float gap;
        bool band;
    } cases[] = {{1.0f, true}, {0.99f, false}, {3.f, true}, {0.f, false}};
    for (auto c : cases) {
        // A U-shaped stroke whose ends are exactly `gap` apart.
        std::vector<Vector2> s = Line({0, 0}, {0, -3}, 10);
        auto bottom = Line({0, -3}, {c.gap, -3}, 10);
        auto up = Line({c.gap, -3}, {c.gap, 0}, 10);
        // Each line repeats the last point of the one before, so its first point is skipped: 10 +
        // 9 + 9 gives 28 points without doubled corners.
        s.insert(s.end(), bottom.begin() + 1, bottom.end());
        s.insert(s.end(), up.begin() + 1, up.end());
        // With no gap the U would fold into a line drawn down and back up, which has no area, so a
        // round loop whose ends meet takes its place.
        if (c.gap == 0.f) s = Loop(40, 1, {0, 0}, 0.f);
        EXPECT_EQ(ShapeOutline::IsOpenStroke(s), c.band) << c.gap;
        ShapeBuild b = ShapeBuilder::FromStroke(s, 8);
        if (c.gap == 0.f || c.gap >= 0.99f) ExpectUsable(b, "U");
        // A band doubles the cleaned line (the U keeps its 4 corners), a loop keeps its points.
        if (c.band) {
            EXPECT_EQ(b.points.size(), 8u) << c.gap;
        } else if (c.gap > 0) {
            EXPECT_EQ(b.points.size(), 4u) << c.gap;
        }
    }
}

TEST(ShapeBuildTest, BandWidthFollowsTheZoomUpToOneUnit) {
    // The widths fit zoom / 20 with a cap of 1: zoom 4 gives 0.2 and 10 gives 0.5, while 40 would
    // give 2 and stays at 1.
    struct Case {
        float zoom, width;
    } cases[] = {{10, 0.5f}, {40, 1.f}, {100, 1.f}, {4, 0.2f}};
    for (auto c : cases) {
        ShapeBuild b = ShapeBuilder::FromStroke(Line({-3, 2}, {3, 2}, 30), c.zoom);
        ExpectUsable(b, "band");
        // The stroke is level and 6 long, so the height of the bounds is the whole band width, and
        // a length of still 6 shows that the band adds nothing beyond the ends.
        auto bounds = ShapeOutline::BoundsOf(b.points);
        EXPECT_NEAR(bounds.size().y, c.width, 1e-4f) << c.zoom;
        EXPECT_NEAR(bounds.size().x, 6, 1e-4f) << c.zoom;
        EXPECT_NEAR(b.center.y, 2, 1e-4f);
    }
}

TEST(ShapeBuildTest, RectanglesAndCirclesTakeTheDragAsTheirSize) {
    // The length of the drag is the radius, not the diameter: (0, 2) gives radius 2.
    ShapeBuild circle =
        ShapeBuilder::FromOutline(DrawMode::Circle, ShapeOutline::CircleOutline({0, 2}));
    ExpectUsable(circle, "circle");
    EXPECT_EQ(circle.collider, ShapeColliderKind::Circle);
    EXPECT_NEAR(circle.radius, 2, 1e-3f);
    EXPECT_EQ(circle.points.size(), 32u);
    EXPECT_NEAR(circle.points[0].x, 0, 1e-4f);  // first point straight up from the centre
    EXPECT_NEAR(circle.points[0].y, 2, 1e-3f);

    // The drag goes right and down, yet the corners start at the lower left and run
    // counter-clockwise. The centre is then half the drag, (1.5, -1), and the size has no sign.
    auto rect = ShapeOutline::RectangleOutline({3, -2});
    EXPECT_EQ(rect, (std::vector<Vector2>{{0, -2}, {3, -2}, {3, 0}, {0, 0}}));
    ShapeBuild box = ShapeBuilder::FromOutline(DrawMode::Square, rect);
    ExpectUsable(box, "rectangle");
    EXPECT_EQ(box.collider, ShapeColliderKind::Box);
    EXPECT_NEAR(box.boxSize.x, 3, 1e-5f);
    EXPECT_NEAR(box.boxSize.y, 2, 1e-5f);
    EXPECT_NEAR(box.center.x, 1.5f, 1e-5f);
    EXPECT_NEAR(box.center.y, -1, 1e-5f);
}

TEST(ShapeBuildTest, TapsAndShapesWithoutSizeLeaveNothing) {
    // Three points are refused whether the ends are near or far: "three points" has ends about
    // 0.36 apart and does enclose some area, "open, 3 points" has ends 2 apart. "closed line" has
    // 20 points, but its ends are 0.9 apart, so it counts as a loop, and that loop has no area.
    struct Case {
        const char* name;
        ShapeBuild b;
    } cases[] = {
        {"tap", ShapeBuilder::FromStroke({{1, 1}}, 20)},
        {"no stroke", ShapeBuilder::FromStroke({}, 20)},
        {"held still", ShapeBuilder::FromStroke(std::vector<Vector2>(50, {2, 2}), 20)},
        {"three points", ShapeBuilder::FromStroke({{0, 0}, {0.5f, 0}, {0.2f, 0.3f}}, 20)},
        {"closed line", ShapeBuilder::FromStroke(Line({0, 0}, {0.9f, 0}, 20), 20)},
        {"open, 3 points", ShapeBuilder::FromStroke({{0, 0}, {1, 0}, {2, 0}}, 20)},
        {"rectangle tap",
         ShapeBuilder::FromOutline(DrawMode::Square, ShapeOutline::RectangleOutline({}))},
        {"flat rectangle",
         ShapeBuilder::FromOutline(DrawMode::Square, ShapeOutline::RectangleOutline({4, 0}))},
        {"circle tap",
         ShapeBuilder::FromOutline(DrawMode::Circle, ShapeOutline::CircleOutline({}))},
        {"tiny circle",
         ShapeBuilder::FromOutline(DrawMode::Circle, ShapeOutline::CircleOutline({0.01f, 0}))},
    };
    for (auto& c : cases) {
        EXPECT_FALSE(c.b.ok()) << c.name;
        EXPECT_TRUE(c.b.pieces.empty()) << c.name;
    }
}

TEST(ShapeBuildTest, SelfCrossingStrokesStillBuildInEveryMode) {
    auto eight = FigureEight(120, 2);
    ShapeBuild loop = ShapeBuilder::FromStroke(eight, 20);  // ends meet: a crossing polygon
    ExpectUsable(loop, "figure eight");
    auto squiggle = FigureEight(120, 2);
    // The last point left is number 99, at about (-1.78, -0.81). That is nearly 2 from the start
    // at the origin, so the stroke counts as open.
    squiggle.resize(100);  // ends apart: a band that crosses itself
    ExpectUsable(ShapeBuilder::FromStroke(squiggle, 20), "crossing band");
    // Stored points may come with a mode that does not fit them, so a figure eight has to build as
    // a square and as a circle too.
    for (DrawMode m : {DrawMode::Polygon, DrawMode::Square, DrawMode::Circle}) {
        ShapeBuild b = ShapeBuilder::FromPoints(m, eight);
        ExpectUsable(b, DrawModeName(m));
    }
}

TEST(ShapeBuildTest, StoredPointsFromAFileAreCheckedBeforeUse) {
    float inf = std::numeric_limits<float>::infinity();
    // The "out of reach" points are finite, but products of their coordinates are not: 1e30 times
    // 1e30 is beyond the largest float, about 3.4e38.
    struct Case {
        const char* name;
        std::vector<Vector2> points;
    } cases[] = {
        {"empty", {}},
        {"not a number", {{0, 0}, {std::nanf(""), 1}, {1, 0}, {1, 1}}},
        {"infinite", {{0, 0}, {inf, 1}, {1, 0}}},
        {"out of reach", {{0, 0}, {1e30f, 0}, {0, 1e30f}}},
        {"one point many times", std::vector<Vector2>(10, {3, 3})},
        {"on a line", Line({0, 0}, {5, 5}, 12)},
        {"too many", std::vector<Vector2>(ShapeBuilder::kMaxPoints + 1, {1, 1})},
    };
    for (auto& c : cases)
        for (DrawMode m : {DrawMode::Polygon, DrawMode::Square, DrawMode::Circle})
            EXPECT_FALSE(ShapeBuilder::FromPoints(m, c.points).ok())
                << c.name << " " << DrawModeName(m);
    // Stored points stay where they are; repeats and straight runs do not reach the mesh.
    ShapeBuild b = ShapeBuilder::FromPoints(
        DrawMode::Polygon, {{0, 0}, {0, 0}, {1, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 0}});
    ExpectUsable(b, "square with repeats");
    // Seven points become four: the doubled start and the closing repeat go, and (1, 0) goes
    // because it lies on the run from (0, 0) to (2, 0).
    EXPECT_EQ(b.points, (std::vector<Vector2>{{0, 0}, {2, 0}, {2, 2}, {0, 2}}));
    EXPECT_EQ(b.center, Vector2{});
}

TEST(ShapeOutlineTest, CleanStrokeDropsRepeatsAndStraightRuns) {
    // A near repeat counts as a repeat, so (1, 0.001) is dropped after (1, 0). The closed flag
    // also joins the last point to the first: in the seam case (1, 0) lies between (0, 0) and (2,
    // 0) and goes, though it is the first point. An open stroke keeps both ends.
    struct Case {
        const char* name;
        std::vector<Vector2> in;
        bool closed;
        std::vector<Vector2> out;
    } cases[] = {
        {"repeats", {{0, 0}, {0, 0}, {1, 0}, {1, 0.001f}, {1, 1}}, false, {{0, 0}, {1, 0}, {1, 1}}},
        {"straight run", {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 1}}, false, {{0, 0}, {3, 0}, {3, 1}}},
        {"ends kept", {{0, 0}, {1, 0}, {2, 0}}, false, {{0, 0}, {2, 0}}},
        {"turning back keeps the turn", {{0, 0}, {2, 0}, {1, 0}}, false, {{0, 0}, {2, 0}, {1, 0}}},
        {"closing repeat", {{0, 0}, {1, 0}, {1, 1}, {0, 0}}, true, {{0, 0}, {1, 0}, {1, 1}}},
        {"straight across the seam",
         {{1, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 0}},
         true,
         {{2, 0}, {2, 2}, {0, 2}, {0, 0}}},
        {"not finite", {{0, 0}, {std::nanf(""), 0}, {1, 1}}, false, {{0, 0}, {1, 1}}},
    };
    for (auto& c : cases) EXPECT_EQ(ShapeOutline::CleanStroke(c.in, c.closed), c.out) << c.name;
}

TEST(ShapeOutlineTest, BandSidesAndTextureCoordinates) {
    // A straight line left to right: its left side is up.
    auto band = ShapeOutline::Band({{0, 0}, {1, 0}, {2, 0}}, 0.25f);
    EXPECT_EQ(band,
              (std::vector<Vector2>{
                  {0, 0.25f}, {1, 0.25f}, {2, 0.25f}, {2, -0.25f}, {1, -0.25f}, {0, -0.25f}}));
    EXPECT_EQ(ShapeOutline::Band({{0, 0}, {0, 1}}, 0.5f),
              (std::vector<Vector2>{{-0.5f, 0}, {-0.5f, 1}, {0.5f, 1}, {0.5f, 0}}));

    // Each coordinate is divided by its side's share of the bounds' diagonal, then by 10. For 3 by
    // 4 the diagonal is 5 and the shares are 0.6 and 0.8, so the corner (3, 4) gets (0.5, 0.5).
    struct Case {
        std::vector<Vector2> pts;
        Vector2 probe, uv;
    } cases[] = {
        {{{0, 0}, {3, 0}, {3, 4}, {0, 4}}, {3, 4}, {3 / 0.6f / 10, 4 / 0.8f / 10}},
        {{{0, 0}, {2, 0}, {2, 2}}, {2, 2}, {2 / 0.70710678f / 10, 2 / 0.70710678f / 10}},
        {{{0, 1}, {5, 1}}, {5, 1}, {0.5f, 0.1f}},  // flat: the flat side counts as 1
    };
    for (auto& c : cases) {
        auto pts = c.pts;
        // The probe goes in last so that back() is its result. It repeats a corner already in the
        // list, which leaves the bounds unchanged.
        pts.push_back(c.probe);
        Vector2 uv = ShapeOutline::TextureCoords(pts).back();
        EXPECT_NEAR(uv.x, c.uv.x, 1e-4f);
        EXPECT_NEAR(uv.y, c.uv.y, 1e-4f);
    }
}

}  // namespace
}  // namespace bw
