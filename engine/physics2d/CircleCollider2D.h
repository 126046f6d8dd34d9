#pragma once
#include "engine/physics2d/Collider2D.h"

namespace bw {

/// A circle of `radius` (scaled by the larger of the object's x and y scale) at the offset.
class CircleCollider2D : public Collider2D {
public:
    float radius() const { return radius_; }
    void SetRadius(float r);

protected:
    void BuildShapes(ShapeBuilder2D& b) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace bw
