#pragma once
#include "engine/physics2d/Effector2D.h"

namespace bw {

/// Pushes bodies inside its trigger area one way: `forceMagnitude` newtons at `forceAngle`
/// degrees (world axes when `useGlobalAngle`, else turned with the effector's object), applied at
/// each body's centre of mass, plus optional linear and angular drag while inside.
class AreaEffector2D : public Effector2D {
public:
    float forceAngle = 0;
    float forceMagnitude = 0;
    bool useGlobalAngle = false;
    float drag = 0;
    float angularDrag = 0;

    void Apply(Physics2D& p, float dt) override;
};

}  // namespace bw
