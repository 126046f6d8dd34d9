#pragma once
#include <string>
#include <vector>

#include "engine/math/Vector2.h"

class b2Body;

namespace bw {

class Collider2D;
struct PhysicsMaterial2D;

/// Turns a collider's local outlines into validated Box2D shapes on its body. Every point goes
/// through the collider object's pose and scale relative to the body; anything Box2D would
/// assert on (degenerate polygons, tiny circles, welded chain points, NaN) is dropped with one
/// log line instead.
class ShapeBuilder2D {
public:
    ShapeBuilder2D(Collider2D& c, b2Body* body, const PhysicsMaterial2D& material);

    /// A convex polygon of 3–8 points (any winding); larger or concave ones go through
    /// PolygonDecomposition first.
    void AddConvex(const std::vector<Vector2>& local);
    void AddCircle(Vector2 localCenter, float radius);
    void AddEdge(Vector2 a, Vector2 b);
    void AddChain(const std::vector<Vector2>& local, bool loop);
    /// Logs once per build: "<object>: <what>".
    void Reject(const std::string& what);

private:
    Vector2 ToBody(Vector2 local) const;
    void Finish(void* shape);

    Collider2D& c_;
    b2Body* body_;
    const PhysicsMaterial2D& material_;
    Vector2 bodyPos_;
    float bodyCos_ = 1, bodySin_ = 0;
    float scale_ = 1;  // largest absolute scale of the collider object, for radii
    bool rejected_ = false;
};

}  // namespace bw
