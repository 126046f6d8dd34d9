#pragma once
#include "engine/physics2d/AnchoredJoint2D.h"

namespace bw {

/// Lets the body turn about an anchor point fixed on the connected body (or the world). Angles
/// are of this body relative to the connected one, counter-clockwise positive, in degrees; 0 is
/// the relative angle when the joint was built.
class HingeJoint2D : public AnchoredJoint2D {
public:
    HingeJoint2D() : AnchoredJoint2D(true) {}
    bool useMotor() const { return useMotor_; }
    void SetUseMotor(bool on);
    JointMotor2D motor() const { return motor_; }
    void SetMotor(JointMotor2D m);
    bool useLimits() const { return useLimits_; }
    void SetUseLimits(bool on);
    JointAngleLimits2D limits() const { return limits_; }
    void SetLimits(JointAngleLimits2D l);

    /// Current angle and angular speed of the hinge (degrees, degrees/s).
    float jointAngle() const;
    float jointSpeed() const;

protected:
    b2Joint* Create(b2World& w, b2Body* own, b2Body* other) override;

private:
    void Apply();
    bool useMotor_ = false, useLimits_ = false;
    JointMotor2D motor_;
    JointAngleLimits2D limits_;
};

}  // namespace bw
