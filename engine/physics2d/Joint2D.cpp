/*
 * Manages the life of a joint component and the Box2D joint behind it. Setters and OnEnable mark
 * it dirty, and the physics system's sync later calls Build, which asks the subclass's Create for
 * the real joint. The Box2D joint's user pointer leads back to the component, so losing a body can
 * be reported through Lost.
 */
#include "engine/physics2d/Joint2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/physics2d/B2Convert.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/platform/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"

namespace bw {

Joint2D::~Joint2D() = default;

Rigidbody2D* Joint2D::attachedRigidbody() const {
    return object() ? object()->GetComponent<Rigidbody2D>() : nullptr;
}

void Joint2D::SetConnectedBody(Rigidbody2D* rb) {
    connected_ = rb;
    // Remembered apart from the reference, so Build can tell a joint meant for the world from one
    // whose connected body has since died.
    hasConnected_ = rb != nullptr;
    MarkDirty();
}

void Joint2D::SetEnableCollision(bool on) {
    if (enableCollision_ == on) return;
    enableCollision_ = on;
    MarkDirty();
}

void Joint2D::MarkDirty() {
    dirty_ = true;
    if (physics_) physics_->MarkStructureDirty();
}

void Joint2D::OnEnable() {
    physics_ = &Physics2D::Of(*scene());
    physics_->Register(this);
    MarkDirty();
}

void Joint2D::OnDisable() { LeaveSimulation(); }
void Joint2D::OnDestroy() { LeaveSimulation(); }

void Joint2D::LeaveSimulation() {
    if (!physics_) return;
    physics_->Unregister(this);
    DestroyJoint();
    dirty_ = true;
}

void Joint2D::DetachFromWorld() {
    joint_ = nullptr;
    physics_ = nullptr;
}

void Joint2D::DestroyJoint() {
    if (joint_ && physics_) {
        // JointGoodbye ignores a joint whose pointer is zero, so no Lost call can come back for
        // this one.
        joint_->GetUserData().pointer = 0;
        physics_->world().DestroyJoint(joint_);
    }
    joint_ = nullptr;
}

void Joint2D::Lost() {
    // Box2D is already freeing the joint here; destroying it again would be a double free.
    joint_ = nullptr;
    MarkDirty();
}

void Joint2D::Build(Physics2D& p) {
    physics_ = &p;
    DestroyJoint();
    // Cleared before the early returns, so a joint that cannot be built logs once and is not
    // retried until something marks it dirty again.
    dirty_ = false;
    if (!isActiveAndEnabled()) return;
    Rigidbody2D* own = attachedRigidbody();
    if (!own) {
        Log::Line(object()->name + ": a joint needs a Rigidbody2D on its object; not built");
        return;
    }
    b2Body* other = p.groundBody();
    if (hasConnected_) {
        Rigidbody2D* cb = connected_.get();
        if (!cb || cb->object()->destroyPending()) {
            Log::Line(object()->name + ": joint's connected body is gone; joint removed");
            scene()->Destroy(this);
            return;
        }
        if (cb == own) {
            Log::Line(object()->name + ": joint connected to its own body; not built");
            return;
        }
        other = cb->body();
    }
    // A body that is not in the world yet (inactive, or created after this joint): try again at
    // the next sync.
    if (!own->body() || !other) {
        dirty_ = true;
        return;
    }
    joint_ = Create(p.world(), own->body(), other);
    if (joint_) joint_->GetUserData().pointer = reinterpret_cast<uintptr_t>(this);
}

bool Joint2D::OverBreakLimits(float invDt) const {
    float f = joint_->GetReactionForce(invDt).Length();
    float t = std::fabs(joint_->GetReactionTorque(invDt));
    // Strictly greater: with a break force of 100 N, a pull of exactly 100 N holds.
    return f > breakForce || t > breakTorque;
}

void Joint2D::Break() {
    // The joint goes first, so the callbacks see isBuilt() false, broken() true and a zero
    // reaction force. The component is destroyed last because the callbacks still use it.
    DestroyJoint();
    broken_ = true;
    dirty_ = false;
    OnJointBreak2D();
    if (onJointBreak) onJointBreak(*this);
    if (scene()) scene()->Destroy(this);
}

Vector2 Joint2D::reactionForce() const {
    if (!joint_ || !scene()) return {};
    // Box2D keeps impulses, and multiplying by the inverse step gives force: 0.2 N·s over a 0.02 s
    // step is 10 N.
    return b2c::From(joint_->GetReactionForce(1.f / scene()->time.fixedDeltaTime));
}

float Joint2D::reactionTorque() const {
    if (!joint_ || !scene()) return 0;
    return joint_->GetReactionTorque(1.f / scene()->time.fixedDeltaTime);
}

bool RefuseJointValue(const std::string& what) {
    Log::Line(what + " must be finite; ignored");
    return false;
}

bool AcceptMotor(const std::string& who, JointMotor2D& m) {
    if (!std::isfinite(m.motorSpeed) || !std::isfinite(m.maxMotorTorque))
        return RefuseJointValue(who + " motor values");
    m.maxMotorTorque = std::max(0.f, m.maxMotorTorque);
    return true;
}

}  // namespace bw
