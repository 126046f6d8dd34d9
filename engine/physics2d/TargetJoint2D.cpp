/*
 * Drags a point of the body towards a world target with a Box2D mouse joint. Target and maximum
 * force reach a live joint at once, frequency and damping are picked up by the next PreStep, and a
 * new anchor marks the joint dirty because Box2D fixes the body anchor at creation.
 */
#include "engine/physics2d/TargetJoint2D.h"

#include <box2d/box2d.h>

#include <cmath>

#include "engine/physics2d/B2Convert.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/platform/Log.h"
#include "engine/scene/Object.h"

namespace bw {

void TargetJoint2D::SetAnchor(Vector2 a) {
    if (!a.isFinite()) return Log::Line(object()->name + ": target joint anchor must be finite; ignored");
    anchor_ = a;
    MarkDirty();
}

void TargetJoint2D::SetTarget(Vector2 t) {
    if (!t.isFinite()) return Log::Line(object()->name + ": joint target must be finite; ignored");
    target_ = t;
    // Without this, the next Create would replace the given target with the anchor's position.
    autoTarget_ = false;
    if (auto* j = static_cast<b2MouseJoint*>(joint_)) j->SetTarget(b2c::To(t));
}

// Only Create reads this flag, so switching it on leaves the current target in place until the
// joint is next built.
void TargetJoint2D::SetAutoConfigureTarget(bool on) { autoTarget_ = on; }

void TargetJoint2D::SetMaxForce(float f) {
    if (!std::isfinite(f) || f < 0) return Log::Line(object()->name + ": max force must be 0 or more; ignored");
    maxForce_ = f;
    if (auto* j = static_cast<b2MouseJoint*>(joint_)) j->SetMaxForce(f);
}

void TargetJoint2D::SetFrequency(float hz) {
    if (!std::isfinite(hz) || hz < 0) return Log::Line(object()->name + ": frequency must be 0 or more; ignored");
    frequency_ = hz;
}

void TargetJoint2D::SetDampingRatio(float r) {
    if (!std::isfinite(r) || r < 0) return Log::Line(object()->name + ": damping ratio must be 0 or more; ignored");
    dampingRatio_ = r;
}

// The connected body is ignored; the other end is the physics world's ground body.
b2Joint* TargetJoint2D::Create(b2World& w, b2Body* own, b2Body*) {
    b2MouseJointDef d;
    d.bodyA = physics_->groundBody();
    d.bodyB = own;
    // The joint takes its body anchor from the initial target; move the target afterwards.
    d.target = own->GetWorldPoint(b2c::To(anchor_));
    // With the automatic target, anchor and target coincide, so the new joint starts without any
    // pull.
    if (autoTarget_) target_ = b2c::From(d.target);
    d.maxForce = maxForce_;
    b2LinearStiffness(d.stiffness, d.damping, frequency_, dampingRatio_, d.bodyA, own);
    d.collideConnected = true;
    auto* j = static_cast<b2MouseJoint*>(w.CreateJoint(&d));
    j->SetTarget(b2c::To(target_));
    return j;
}

// Recomputes the spring constants from the bodies' current masses, which also carries over values
// stored by SetFrequency and SetDampingRatio.
void TargetJoint2D::PreStep() {
    auto* j = static_cast<b2MouseJoint*>(joint_);
    if (!j) return;
    float k, c;
    b2LinearStiffness(k, c, frequency_, dampingRatio_, j->GetBodyA(), j->GetBodyB());
    j->SetStiffness(k);
    j->SetDamping(c);
}

}  // namespace bw
