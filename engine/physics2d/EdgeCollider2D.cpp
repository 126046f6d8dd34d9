/*
 * Keeps the points of an open polyline and emits one edge per consecutive pair whenever the shapes
 * are rebuilt.
 */
#include "engine/physics2d/EdgeCollider2D.h"

#include "engine/physics2d/ShapeBuilder2D.h"

namespace bw {

void EdgeCollider2D::SetPoints(std::vector<Vector2> points) {
    points_ = std::move(points);
    MarkDirty();
}

void EdgeCollider2D::BuildShapes(ShapeBuilder2D& b) const {
    if (points_.size() < 2) {
        b.Reject("edge needs 2 or more points; no shape");
        return;
    }
    for (size_t i = 0; i + 1 < points_.size(); ++i) {
        // Repeated points would give a zero-length edge, so that pair is skipped.
        if ((points_[i] - points_[i + 1]).sqrMagnitude() == 0) continue;
        b.AddEdge(points_[i], points_[i + 1]);
    }
}

}  // namespace bw
