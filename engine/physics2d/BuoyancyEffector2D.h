#pragma once
#include "engine/physics2d/Effector2D.h"

namespace bw {

/// A fluid in its trigger area. Every shape of a body inside is pushed up by
/// fluid density × submerged area × gravity at the submerged part's centroid, and the body is
/// slowed by linear and angular drag in proportion to how much of it is under the surface.
/// Optional flow pushes along `flowAngle` (world degrees) with `flowMagnitude` newtons.
class BuoyancyEffector2D : public Effector2D {
public:
    /// Surface height above the effector object's position (its local y, scaled).
    float surfaceLevel = 0;
    /// kg per square unit.
    float density = 1;
    float linearDrag = 1;
    float angularDrag = 1;
    float flowAngle = 0;
    float flowMagnitude = 0;

    /// World y of the surface.
    float surfaceY() const;
    void Apply(Physics2D& p, float dt) override;
};

}  // namespace bw
