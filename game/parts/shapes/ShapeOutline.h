#pragma once
#include <vector>

#include "engine/math/Vector2.h"

namespace bw {

/// The pure geometry of drawn shapes: strokes cleaned of repeats and straight runs, loops and
/// bands, rectangle and circle outlines, centres and texture coordinates. Nothing here touches a
/// scene or the physics engine.
namespace ShapeOutline {

/// Ends of a free-hand stroke this far apart (world units) or more leave it open: a band.
constexpr float kClosedGap = 1.f;
/// Band half-width per unit of zoom, and its cap: thinner when zoomed in, never over 1 unit wide.
constexpr float kBandWidthPerZoom = 0.025f;
constexpr float kMaxBandHalfWidth = 0.5f;
/// Points of a drawn circle, 11.25° apart, the first straight up from the centre.
constexpr int kCirclePoints = 32;
/// Points closer than this (world units) are one point.
constexpr float kWeld = 0.005f;
/// A point this close (world units) to the line through its neighbours adds nothing.
constexpr float kStraight = 0.0025f;

/// The stroke without repeated points and without points on a straight line through their
/// neighbours, in drawing order. An open stroke keeps both ends; a closed one also loses a last
/// point that repeats the first and straight corners across the seam.
std::vector<Vector2> CleanStroke(const std::vector<Vector2>& stroke, bool closed);
/// The mean of the points (zero for none).
Vector2 Mean(const std::vector<Vector2>& pts);
/// Every point minus `c`.
std::vector<Vector2> Shifted(const std::vector<Vector2>& pts, Vector2 c);
/// True when the stroke's ends are `kClosedGap` or more apart.
bool IsOpenStroke(const std::vector<Vector2>& stroke);
/// Half-width of the band an open stroke becomes at this camera zoom.
float BandHalfWidth(float zoom);
/// The closed outline around an open line of N points: 2N points, forward along the left side,
/// back along the right. Each point's side is taken across the line from its previous to its
/// next point.
std::vector<Vector2> Band(const std::vector<Vector2>& line, float halfWidth);
/// The outline of a circle whose radius is the length of `drag`, centred on the origin.
std::vector<Vector2> CircleOutline(Vector2 drag);
/// The outline of a rectangle from the origin to `drag`: (0, h), (w, h), (w, 0), (0, 0).
std::vector<Vector2> RectangleOutline(Vector2 drag);

/// Smallest and largest corner of the points' bounding box (zero for none).
struct Bounds {
    Vector2 min, max;
    Vector2 size() const { return max - min; }
};
Bounds BoundsOf(const std::vector<Vector2>& pts);
/// Texture coordinates: with (sx, sy) the normalised size of the bounds, (x ÷ sx ÷ 10,
/// y ÷ sy ÷ 10). A flat side counts as 1 so that nothing divides by zero.
std::vector<Vector2> TextureCoords(const std::vector<Vector2>& pts);

}  // namespace ShapeOutline

}  // namespace bw
