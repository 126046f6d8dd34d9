#pragma once
#include "engine/physics2d/MotorizedJoint2D.h"

namespace bw {

/// Lets the body slide along a line through the anchor and keeps its angle relative to the
/// connected body. `angle` is the line's direction in world degrees when the joint is built;
/// translation is along it in world units, the motor in units/s with `maxMotorTorque` as force.
class SliderJoint2D : public MotorizedJoint2D<JointTranslationLimits2D> {
public:
    SliderJoint2D() : MotorizedJoint2D("slider") {}
    float angle() const { return angle_; }
    void SetAngle(float degrees);
    float jointTranslation() const;
    float jointSpeed() const;

protected:
    b2Joint* Create(b2World& w, b2Body* own, b2Body* other) override;

private:
    void Apply() override;
    float angle_ = 0;
};

}  // namespace bw
