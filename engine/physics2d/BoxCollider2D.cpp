/*
 * Builds a box from half extents around the local origin, checking the size at build time rather
 * than in SetSize.
 */
#include "engine/physics2d/BoxCollider2D.h"

#include "engine/physics2d/ShapeBuilder2D.h"

namespace bw {

void BoxCollider2D::SetSize(Vector2 s) {
    size_ = s;
    MarkDirty();
}

void BoxCollider2D::BuildShapes(ShapeBuilder2D& b) const {
    if (!size_.isFinite() || size_.x <= 0 || size_.y <= 0) {
        b.Reject("box size must be positive; no shape");
        return;
    }
    float w = size_.x * 0.5f, h = size_.y * 0.5f;
    // Corners run counter-clockwise from the lower left.
    b.AddConvex({{-w, -h}, {w, -h}, {w, h}, {-w, h}});
}

}  // namespace bw
