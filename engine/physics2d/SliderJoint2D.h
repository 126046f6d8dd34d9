#pragma once
#include "engine/physics2d/AnchoredJoint2D.h"

namespace bw {

/// Lets the body slide along a line through the anchor and keeps its angle relative to the
/// connected body. `angle` is the line's direction in world degrees when the joint is built;
/// translation is along it in world units, the motor in units/s with `maxMotorTorque` as force.
class SliderJoint2D : public AnchoredJoint2D {
public:
    SliderJoint2D() : AnchoredJoint2D(true) {}
    float angle() const { return angle_; }
    void SetAngle(float degrees);
    bool useMotor() const { return useMotor_; }
    void SetUseMotor(bool on);
    JointMotor2D motor() const { return motor_; }
    void SetMotor(JointMotor2D m);
    bool useLimits() const { return useLimits_; }
    void SetUseLimits(bool on);
    JointTranslationLimits2D limits() const { return limits_; }
    void SetLimits(JointTranslationLimits2D l);
    float jointTranslation() const;
    float jointSpeed() const;

protected:
    b2Joint* Create(b2World& w, b2Body* own, b2Body* other) override;

private:
    void Apply();
    float angle_ = 0;
    bool useMotor_ = false, useLimits_ = false;
    JointMotor2D motor_;
    JointTranslationLimits2D limits_;
};

}  // namespace bw
