/*
 * Builds a Box2D revolute joint and keeps its motor and limits current. Changes made before the
 * joint exists stay in the fields until Create reads them; later ones go through Apply without a
 * rebuild. Degrees become radians on the way in and back again on the way out.
 */
#include "engine/physics2d/HingeJoint2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/physics2d/B2Convert.h"
#include "engine/platform/Log.h"
#include "engine/scene/Object.h"

namespace bw {

using b2c::kDegToRad;
using b2c::kRadToDeg;

void HingeJoint2D::Apply() {
    auto* j = static_cast<b2RevoluteJoint*>(joint_);
    if (!j) return;
    j->EnableMotor(useMotor_);
    j->SetMotorSpeed(motor_.motorSpeed * kDegToRad);
    j->SetMaxMotorTorque(motor_.maxMotorTorque);
    j->SetLimits(limits_.min * kDegToRad, limits_.max * kDegToRad);
    j->EnableLimit(useLimits_);
    // A sleeping body is not simulated, so without waking both ends a new motor speed or limit
    // would show no effect.
    j->GetBodyA()->SetAwake(true);
    j->GetBodyB()->SetAwake(true);
}

b2Joint* HingeJoint2D::Create(b2World& w, b2Body* own, b2Body* other) {
    b2RevoluteJointDef d;
    d.bodyA = other;
    d.bodyB = own;
    Vector2 a, b;
    ResolveAnchors(own, other, a, b);
    d.localAnchorB = b2c::To(a);
    d.localAnchorA = b2c::To(b);
    // Makes the pose at build time angle 0: bodies at 30 and 10 degrees store 20, and jointAngle
    // then reads 0.
    d.referenceAngle = own->GetAngle() - other->GetAngle();
    d.enableLimit = useLimits_;
    d.lowerAngle = limits_.min * kDegToRad;
    d.upperAngle = limits_.max * kDegToRad;
    d.enableMotor = useMotor_;
    d.motorSpeed = motor_.motorSpeed * kDegToRad;
    d.maxMotorTorque = motor_.maxMotorTorque;
    d.collideConnected = enableCollision();
    return w.CreateJoint(&d);
}

float HingeJoint2D::jointAngle() const {
    auto* j = static_cast<b2RevoluteJoint*>(joint_);
    return j ? j->GetJointAngle() * kRadToDeg : 0.f;
}

float HingeJoint2D::jointSpeed() const {
    auto* j = static_cast<b2RevoluteJoint*>(joint_);
    return j ? j->GetJointSpeed() * kRadToDeg : 0.f;
}

}  // namespace bw
