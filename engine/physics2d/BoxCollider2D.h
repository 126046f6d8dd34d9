#pragma once
#include "engine/physics2d/Collider2D.h"

namespace bw {

/// A rectangle of `size` (local units, before the object's scale) centred on the offset.
class BoxCollider2D : public Collider2D {
public:
    Vector2 size() const { return size_; }
    void SetSize(Vector2 s);

protected:
    void BuildShapes(ShapeBuilder2D& b) const override;

private:
    Vector2 size_{1, 1};
};

}  // namespace bw
