#pragma once
#include "engine/physics2d/MotorizedJoint2D.h"

namespace bw {

/// Lets the body turn about an anchor point fixed on the connected body (or the world). Angles
/// are of this body relative to the connected one, counter-clockwise positive, in degrees; 0 is
/// the relative angle when the joint was built.
class HingeJoint2D : public MotorizedJoint2D<JointAngleLimits2D> {
public:
    HingeJoint2D() : MotorizedJoint2D("hinge") {}

    /// Current angle and angular speed of the hinge (degrees, degrees/s).
    float jointAngle() const;
    float jointSpeed() const;

protected:
    b2Joint* Create(b2World& w, b2Body* own, b2Body* other) override;

private:
    void Apply() override;
};

}  // namespace bw
