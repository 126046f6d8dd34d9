#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/math/Vector2.h"
#include "game/parts/shapes/DrawMode.h"

namespace bw {

/// Which collider a drawn shape gets.
enum class ShapeColliderKind { None, Polygon, Box, Circle };

/// Everything a drawn shape is made of, worked out from player geometry before any of it reaches
/// a mesh or the physics engine. When `error` is set nothing valid was left and no part should
/// stay.
struct ShapeBuild {
    DrawMode mode = DrawMode::Polygon;
    /// The outline in the part's local space, in drawing order: the "Points" setting.
    std::vector<Vector2> points;
    /// Where the part's origin goes, in the frame of the input points (stroke: world; outline:
    /// the part's local space). The world outline stays where it was drawn.
    Vector2 center;
    /// Mesh triangles: three indices into `points` each, all counter-clockwise.
    std::vector<std::array<int, 3>> triangles;
    std::vector<Vector2> uv;
    /// The collider: convex pieces of at most 8 points (polygon), a size (box) or a radius.
    ShapeColliderKind collider = ShapeColliderKind::None;
    std::vector<std::vector<Vector2>> pieces;
    Vector2 boxSize;
    float radius = 0;
    /// Why the shape is dropped; empty when it can be made.
    std::string error;

    bool ok() const { return error.empty(); }
};

namespace ShapeBuilder {

/// Rectangles and circles smaller than this (world units) across are taps, not shapes.
constexpr float kMinSize = 0.05f;
/// Outlines beyond this many points or this far from the origin (world units) are refused:
/// nothing a player draws comes near, and a file that does cannot stall or overflow the build.
constexpr size_t kMaxPoints = 20000;
constexpr float kMaxExtent = 10000.f;
/// An outline's centre may lie at most this many times its own diagonal from its origin.
constexpr float kMaxOffCenter = 10.f;
/// The share of a polygon's turning inertia about its origin that must be its own (about its
/// centre of mass); below it the outline's area is a sliver far from the origin.
constexpr double kMinOwnInertia = 1e-3;
/// Free-hand strokes need more than this many trail points when closed, at least one more when
/// open (the trail is what the pointer recorded, before cleaning).
constexpr size_t kMinClosedTrail = 4, kMinOpenTrail = 4;

/// A free-hand stroke in world points: ends under 1 unit apart make a polygon around the
/// stroke's centroid, farther ends a band of the zoom's width around it.
ShapeBuild FromStroke(const std::vector<Vector2>& stroke, float zoom);
/// A rectangle or circle outline in the part's local space, drawn from its start point: moved
/// so that its mean lies on the origin.
ShapeBuild FromOutline(DrawMode mode, const std::vector<Vector2>& outline);
/// Stored "Points" (a loaded project or undo step): kept where they are.
ShapeBuild FromPoints(DrawMode mode, const std::vector<Vector2>& points);

}  // namespace ShapeBuilder

}  // namespace bw
