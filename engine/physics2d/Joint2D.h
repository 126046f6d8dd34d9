#pragma once
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <utility>

#include "engine/math/Vector2.h"
#include "engine/physics2d/PhysicsComponent2D.h"
#include "engine/scene/Ref.h"

class b2Body;
class b2Joint;
class b2World;

namespace bw {

class Physics2D;
class Rigidbody2D;

/// Base of the 2D joints. A joint sits on an object with a Rigidbody2D and ties that body to
/// `connectedBody` (null: the world). It is built before the next step once both bodies exist,
/// rebuilt when its geometry changes, and destroyed with either body. After every step its
/// reaction force and torque are compared with `breakForce` and `breakTorque`; past either, the
/// joint breaks: `OnJointBreak2D` and `onJointBreak` run and the component is destroyed.
class Joint2D : public PhysicsComponent2D {
public:
    ~Joint2D() override;

    Rigidbody2D* attachedRigidbody() const;
    Rigidbody2D* connectedBody() const { return connected_.get(); }
    void SetConnectedBody(Rigidbody2D* rb);
    /// Whether the two bodies still collide with each other.
    bool enableCollision() const { return enableCollision_; }
    void SetEnableCollision(bool on);
    /// Newtons and N·m; infinite by default (unbreakable).
    float breakForce = std::numeric_limits<float>::infinity();
    float breakTorque = std::numeric_limits<float>::infinity();
    /// Called once when the joint breaks, before the component is destroyed.
    std::function<void(Joint2D&)> onJointBreak;
    virtual void OnJointBreak2D() {}

    /// Force and torque the joint applied in the last step (N, N·m); zero when not built.
    Vector2 reactionForce() const;
    float reactionTorque() const;
    bool isBuilt() const { return joint_ != nullptr; }
    bool broken() const { return broken_; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void LeaveSimulation() override;
    void DetachFromWorld() override;

    // Used by the physics system.
    bool dirty() const { return dirty_; }
    void Build(Physics2D& p);
    void DestroyJoint();
    /// Box2D destroyed the joint with one of its bodies.
    void Lost();
    /// Past its break force or torque in the last step (inline: most joints are unbreakable,
    /// and the step asks every joint).
    bool ShouldBreak(float invDt) const {
        if (!joint_ || broken_ || (std::isinf(breakForce) && std::isinf(breakTorque))) return false;
        return OverBreakLimits(invDt);
    }
    void Break();
    /// Per-step upkeep before the solver runs (mass-dependent stiffness).
    virtual void PreStep() {}

protected:
    bool OverBreakLimits(float invDt) const;
    /// Creates the Box2D joint between this object's body and the other one (the ground body when
    /// there is no connected body); null when the settings are unusable.
    virtual b2Joint* Create(b2World& w, b2Body* own, b2Body* other) = 0;
    void MarkDirty();
    bool hasConnected() const { return hasConnected_; }
    b2Joint* joint_ = nullptr;
    Physics2D* physics_ = nullptr;

private:
    Ref<Rigidbody2D> connected_;
    bool hasConnected_ = false;
    bool enableCollision_ = false;
    bool dirty_ = true;
    bool broken_ = false;
};

/// Angle limits of a hinge in degrees.
struct JointAngleLimits2D {
    float min = 0, max = 360;
};
/// A joint motor: speed (degrees/s for hinges, units/s for sliders) and the largest torque
/// (N·m) or force (N) it may use.
struct JointMotor2D {
    float motorSpeed = 0;
    float maxMotorTorque = 10000;
};
/// Translation limits of a slider in world units.
struct JointTranslationLimits2D {
    float min = 0, max = 0;
};

/// Logs "<what> must be finite; ignored" and answers false.
bool RefuseJointValue(const std::string& what);
/// Whether a motor may be set on the joint `who` names: values must be finite (logs one line
/// and refuses otherwise); a negative torque or force becomes 0.
bool AcceptMotor(const std::string& who, JointMotor2D& m);
/// Whether limits may be set: both must be finite (logs and refuses otherwise); swapped
/// bounds are put in order.
template <class Limits>
bool AcceptLimits(const std::string& who, Limits& l) {
    if (!std::isfinite(l.min) || !std::isfinite(l.max)) return RefuseJointValue(who + " limits");
    if (l.min > l.max) std::swap(l.min, l.max);
    return true;
}

}  // namespace bw
