/*
 * Builds a Box2D prismatic joint from the joint's settings and feeds later changes to it by two
 * routes. Motor and limit values go straight into the live joint through Apply. The slide
 * direction is read only in Create, so SetAngle stores it and marks the joint dirty.
 */
#include "engine/physics2d/SliderJoint2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/physics2d/B2Convert.h"
#include "engine/platform/Log.h"
#include "engine/scene/Object.h"

namespace bw {

void SliderJoint2D::SetAngle(float deg) {
    if (!std::isfinite(deg)) return Log::Line(object()->name + ": slider angle must be finite; ignored");
    angle_ = deg;
    MarkDirty();
}

void SliderJoint2D::Apply() {
    auto* j = static_cast<b2PrismaticJoint*>(joint_);
    if (!j) return;
    j->EnableMotor(useMotor_);
    j->SetMotorSpeed(motor_.motorSpeed);
    j->SetMaxMotorForce(motor_.maxMotorTorque);
    j->SetLimits(limits_.min, limits_.max);
    j->EnableLimit(useLimits_);
    j->GetBodyA()->SetAwake(true);
    j->GetBodyB()->SetAwake(true);
}

b2Joint* SliderJoint2D::Create(b2World& w, b2Body* own, b2Body* other) {
    b2PrismaticJointDef d;
    // The connected body is A and this one B, so translation counts as positive when this body
    // moves along the axis relative to the other.
    d.bodyA = other;
    d.bodyB = own;
    Vector2 a, b;
    ResolveAnchors(own, other, a, b);
    d.localAnchorB = b2c::To(a);
    d.localAnchorA = b2c::To(b);
    float rad = angle_ * b2c::kDegToRad;
    // Box2D wants the axis in body A's frame: an angle of 90 with the other body turned by 90
    // degrees gives (1, 0).
    d.localAxisA = other->GetLocalVector(b2Vec2(std::cos(rad), std::sin(rad)));
    // Taking the present relative angle as reference keeps the bodies as they stand; otherwise the
    // joint would twist them towards a difference of 0.
    d.referenceAngle = own->GetAngle() - other->GetAngle();
    d.enableLimit = useLimits_;
    d.lowerTranslation = limits_.min;
    d.upperTranslation = limits_.max;
    d.enableMotor = useMotor_;
    d.motorSpeed = motor_.motorSpeed;
    d.maxMotorForce = motor_.maxMotorTorque;
    d.collideConnected = enableCollision();
    return w.CreateJoint(&d);
}

float SliderJoint2D::jointTranslation() const {
    auto* j = static_cast<b2PrismaticJoint*>(joint_);
    return j ? j->GetJointTranslation() : 0.f;
}

float SliderJoint2D::jointSpeed() const {
    auto* j = static_cast<b2PrismaticJoint*>(joint_);
    return j ? j->GetJointSpeed() : 0.f;
}

}  // namespace bw
