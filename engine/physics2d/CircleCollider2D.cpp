/*
 * Builds one circle at the local origin; a new radius takes effect at the next rebuild.
 */
#include "engine/physics2d/CircleCollider2D.h"

#include "engine/physics2d/ShapeBuilder2D.h"

namespace bw {

void CircleCollider2D::SetRadius(float r) {
    radius_ = r;
    MarkDirty();
}

void CircleCollider2D::BuildShapes(ShapeBuilder2D& b) const { b.AddCircle({}, radius_); }

}  // namespace bw
