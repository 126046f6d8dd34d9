#include "game/parts/shapes/ShapeBuild.h"

#include <algorithm>
#include <cmath>

#include "engine/physics2d/PolygonDecomposition.h"
#include "game/parts/shapes/ShapeOutline.h"

namespace bw::ShapeBuilder {

namespace {

std::string CheckInput(const std::vector<Vector2>& pts) {
    if (pts.size() > kMaxPoints) return "too many points";
    for (Vector2 p : pts)
        if (!p.isFinite() || std::fabs(p.x) > kMaxExtent || std::fabs(p.y) > kMaxExtent)
            return "a point is not a finite position in reach";
    return {};
}

// True when the pieces' turning inertia about their own centre of mass is a fair share of the
// inertia about the part's origin. Box2D subtracts the one from the other in floats and aborts
// when nothing is left: a sliver of area far out on a spike of the outline.
bool MassNearOrigin(const std::vector<std::vector<Vector2>>& pieces) {
    double area = 0, cx = 0, cy = 0, inertia = 0;  // inertia about the origin, per unit density
    for (const auto& p : pieces) {
        for (size_t i = 1; i + 1 < p.size(); ++i) {
            double ax = p[0].x, ay = p[0].y, bx = p[i].x, by = p[i].y, qx = p[i + 1].x,
                   qy = p[i + 1].y;
            double a = 0.5 * ((bx - ax) * (qy - ay) - (qx - ax) * (by - ay));
            double gx = (ax + bx + qx) / 3, gy = (ay + by + qy) / 3;
            area += a;
            cx += a * gx;
            cy += a * gy;
            double sq = ax * ax + ay * ay + bx * bx + by * by + qx * qx + qy * qy + ax * bx +
                        ay * by + bx * qx + by * qy + qx * ax + qy * ay;
            inertia += a * sq / 6;
        }
    }
    if (area <= 0) return false;
    double offset = (cx * cx + cy * cy) / area;  // area × squared distance of the centre of mass
    return inertia - offset > kMinOwnInertia * inertia;
}

// Mesh and collider of a finished local outline; sets `error` when nothing valid is left.
void Finish(ShapeBuild& b) {
    if (b.mode == DrawMode::Triangle) return;  // no outline, no collider: kept as it is
    if (b.points.size() < 3) {
        b.error = "fewer than 3 distinct points";
        return;
    }
    // A small outline far from its origin loses its turning inertia to rounding, and Box2D aborts
    // on that; drawn shapes sit around their origin, so only a doctored file comes here.
    ShapeOutline::Bounds box = ShapeOutline::BoundsOf(b.points);
    float reach = ((box.min + box.max) * 0.5f).magnitude();
    if (reach > kMaxOffCenter * box.size().magnitude()) {
        b.error = "outline lies far off its origin";
        return;
    }
    b.triangles = TriangulateOutline(b.points);
    b.uv = ShapeOutline::TextureCoords(b.points);
    Vector2 size = box.size();
    switch (b.mode) {
        case DrawMode::Circle:
            b.collider = ShapeColliderKind::Circle;
            b.radius = std::max(size.x, size.y) / 2;
            if (b.radius * 2 < kMinSize) b.error = "circle has no size";
            break;
        case DrawMode::Square:
            b.collider = ShapeColliderKind::Box;
            b.boxSize = size;
            if (size.x < kMinSize || size.y < kMinSize) b.error = "rectangle has no size";
            break;
        case DrawMode::Polygon:
            b.collider = ShapeColliderKind::Polygon;
            // Each piece as Box2D will take it: a piece that is convex by our test may still be a
            // sliver within Box2D's own tolerances.
            for (auto& piece : DecomposeOutline(b.points))
                if (auto safe = SafeConvexPolygon(piece); !safe.empty())
                    b.pieces.push_back(std::move(safe));
            if (b.pieces.empty())
                b.error = "outline encloses no area";
            else if (!MassNearOrigin(b.pieces))
                b.error = "outline's area lies far off its origin";
            break;
        case DrawMode::Triangle:
            break;
    }
    if (b.ok() && b.triangles.empty()) b.error = "outline encloses no area";
    if (!b.ok()) {  // a refused shape brings nothing along
        b.triangles.clear();
        b.uv.clear();
        b.pieces.clear();
        b.collider = ShapeColliderKind::None;
    }
}

}  // namespace

ShapeBuild FromStroke(const std::vector<Vector2>& stroke, float zoom) {
    ShapeBuild b;
    b.mode = DrawMode::Polygon;
    if (b.error = CheckInput(stroke); !b.ok()) return b;
    bool open = ShapeOutline::IsOpenStroke(stroke);
    // Counted before anything is made of the stroke: a bare tap leaves no part behind.
    if (stroke.size() < (open ? kMinOpenTrail : kMinClosedTrail)) {
        b.error = "stroke too short";
        return b;
    }
    std::vector<Vector2> line = ShapeOutline::CleanStroke(stroke, !open);
    if (line.size() < (open ? 2u : 3u)) {
        b.error = "stroke too short";
        return b;
    }
    b.center = ShapeOutline::Mean(line);
    line = ShapeOutline::Shifted(line, b.center);
    if (open) line = ShapeOutline::Band(line, ShapeOutline::BandHalfWidth(zoom));
    b.points = std::move(line);
    Finish(b);
    return b;
}

ShapeBuild FromOutline(DrawMode mode, const std::vector<Vector2>& outline) {
    ShapeBuild b;
    b.mode = mode;
    if (b.error = CheckInput(outline); !b.ok()) return b;
    b.center = ShapeOutline::Mean(outline);
    b.points = ShapeOutline::Shifted(outline, b.center);
    Finish(b);
    return b;
}

ShapeBuild FromPoints(DrawMode mode, const std::vector<Vector2>& points) {
    ShapeBuild b;
    b.mode = mode;
    if (b.error = CheckInput(points); !b.ok()) return b;
    b.points = ShapeOutline::CleanStroke(points, true);
    Finish(b);
    return b;
}

}  // namespace bw::ShapeBuilder
