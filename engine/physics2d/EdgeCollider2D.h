#pragma once
#include <vector>

#include "engine/physics2d/Collider2D.h"

namespace bw {

/// An open line of segments, solid from both sides (thin walls, outlines).
class EdgeCollider2D : public Collider2D {
public:
    const std::vector<Vector2>& points() const { return points_; }
    void SetPoints(std::vector<Vector2> points);

protected:
    void BuildShapes(ShapeBuilder2D& b) const override;

private:
    std::vector<Vector2> points_{{-0.5f, 0}, {0.5f, 0}};
};

}  // namespace bw
