/*
 * Stores the points and loop flag for the next rebuild; an empty list adds no shape at all.
 */
#include "engine/physics2d/ChainCollider2D.h"

#include "engine/physics2d/ShapeBuilder2D.h"

namespace bw {

void ChainCollider2D::SetPoints(std::vector<Vector2> points, bool loop) {
    points_ = std::move(points);
    loop_ = loop;
    MarkDirty();
}

void ChainCollider2D::BuildShapes(ShapeBuilder2D& b) const {
    if (points_.empty()) return;
    b.AddChain(points_, loop_);
}

}  // namespace bw
