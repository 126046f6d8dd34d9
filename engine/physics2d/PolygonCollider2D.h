#pragma once
#include <vector>

#include "engine/physics2d/Collider2D.h"

namespace bw {

/// One or more closed outlines (paths) in local space. Concave outlines are split into convex
/// pieces of at most 8 points; degenerate outlines and pieces are dropped with a log line.
class PolygonCollider2D : public Collider2D {
public:
    int pathCount() const { return static_cast<int>(paths_.size()); }
    void SetPathCount(int n);
    const std::vector<Vector2>& GetPath(int i) const;
    void SetPath(int i, std::vector<Vector2> points);
    /// Replaces every path with a single one.
    void SetPoints(std::vector<Vector2> points);
    const std::vector<Vector2>& points() const { return GetPath(0); }

protected:
    void BuildShapes(ShapeBuilder2D& b) const override;

private:
    std::vector<std::vector<Vector2>> paths_{{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}};
};

}  // namespace bw
