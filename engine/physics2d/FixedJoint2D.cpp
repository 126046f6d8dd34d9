/*
 * Builds a Box2D weld joint from the stored settings and retunes its spring before each step. The
 * setters only store a value and mark the joint dirty, so a change takes effect at the next
 * rebuild.
 */
#include "engine/physics2d/FixedJoint2D.h"

#include <box2d/box2d.h>

#include <cmath>

#include "engine/physics2d/B2Convert.h"
#include "engine/platform/Log.h"
#include "engine/scene/Object.h"

namespace bw {

void FixedJoint2D::SetFrequency(float hz) {
    if (!std::isfinite(hz) || hz < 0) return Log::Line(object()->name + ": frequency must be 0 or more; ignored");
    frequency_ = hz;
    MarkDirty();
}

void FixedJoint2D::SetDampingRatio(float r) {
    if (!std::isfinite(r) || r < 0) return Log::Line(object()->name + ": damping ratio must be 0 or more; ignored");
    dampingRatio_ = r;
    MarkDirty();
}

b2Joint* FixedJoint2D::Create(b2World& w, b2Body* own, b2Body* other) {
    b2WeldJointDef d;
    d.bodyA = other;
    d.bodyB = own;
    Vector2 a, b;
    ResolveAnchors(own, other, a, b);
    // The connected body is Box2D's body A and the own body is B, so the anchors cross over here;
    // the reference angle below is B minus A to match.
    d.localAnchorB = b2c::To(a);
    d.localAnchorA = b2c::To(b);
    d.referenceAngle = own->GetAngle() - other->GetAngle();
    if (frequency_ > 0) b2AngularStiffness(d.stiffness, d.damping, frequency_, dampingRatio_, other, own);
    d.collideConnected = enableCollision();
    return w.CreateJoint(&d);
}

void FixedJoint2D::PreStep() {
    // The angular stiffness depends on the bodies' inertia, which may change at any time.
    auto* j = static_cast<b2WeldJoint*>(joint_);
    if (!j || frequency_ <= 0) return;
    float k, c;
    b2AngularStiffness(k, c, frequency_, dampingRatio_, j->GetBodyA(), j->GetBodyB());
    j->SetStiffness(k);
    j->SetDamping(c);
}

}  // namespace bw
