#pragma once
#include <vector>

#include "engine/physics2d/Collider2D.h"

namespace bw {

/// A smooth chain of segments (the ground): bodies slide across its joints without catching.
/// An open chain is solid on the left of its direction, so a ground line listed left to right
/// holds things up from above; a loop is solid from outside whatever its winding.
class ChainCollider2D : public Collider2D {
public:
    const std::vector<Vector2>& points() const { return points_; }
    bool loop() const { return loop_; }
    void SetPoints(std::vector<Vector2> points, bool loop = false);

protected:
    void BuildShapes(ShapeBuilder2D& b) const override;

private:
    std::vector<Vector2> points_;
    bool loop_ = false;
};

}  // namespace bw
