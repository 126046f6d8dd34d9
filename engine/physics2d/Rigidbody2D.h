#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/physics2d/PhysicsComponent2D.h"
#include "engine/physics2d/PhysicsTypes2D.h"

class b2Body;
class b2Joint;

namespace bw {

class Physics2D;
class Collider2D;

/// A rigid body: the colliders on its object and on child objects (down to the next body) move
/// with it. Positions in world units, velocities in units/s, angles in degrees, angular
/// velocities in degrees/s, torques in N·m. Setters take effect at once when the body exists and
/// otherwise when it is created before the next step.
class Rigidbody2D : public PhysicsComponent2D {
public:
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return type_; }
    void SetBodyType(RigidbodyType2D t);
    /// A body that is not simulated takes no part in anything: no motion, contacts or queries.
    bool simulated() const { return simulated_; }
    void SetSimulated(bool s);

    /// Mass in kg; with auto mass, the colliders' area × density.
    float mass() const;
    void SetMass(float kg);
    bool useAutoMass() const { return useAutoMass_; }
    void SetUseAutoMass(bool on);
    /// Rotational inertia about the centre of mass (kg·units²).
    float inertia() const;
    /// Centre of mass in world space.
    Vector2 worldCenterOfMass() const;

    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float s);
    /// Linear damping per second: v ← v / (1 + dt × drag) each step.
    float drag() const { return drag_; }
    void SetDrag(float d);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float d);
    /// Frozen axes, enforced inside the solver (rotation through fixed rotation, positions through
    /// joints to the ground).
    unsigned constraints() const { return constraints_; }
    void SetConstraints(unsigned c);
    /// Continuous collision against other dynamic bodies (fast, small bodies such as shot balls).
    /// Other bodies get continuous collision against the ground only in steps where some body
    /// moves fast for its size; resting and slow worlds skip the time-of-impact search.
    bool isBullet() const { return bullet_; }
    void SetBullet(bool b);

    Vector2 velocity() const;
    void SetVelocity(Vector2 v);
    float angularVelocity() const;
    void SetAngularVelocity(float degPerSec);
    /// Velocity of the body at a world point.
    Vector2 GetPointVelocity(Vector2 worldPoint) const;

    Vector2 position() const;
    /// Teleports the body (and its object) to the position.
    void SetPosition(Vector2 p);
    float rotation() const;
    void SetRotation(float degrees);
    /// Moves to the pose over the next step, sweeping through what lies between (kinematic bodies
    /// push dynamic ones out of the way).
    void MovePosition(Vector2 p);
    void MoveRotation(float degrees);

    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddForceAtPosition(Vector2 force, Vector2 worldPoint,
                            ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
    /// Adds a force given in the body's local axes.
    void AddRelativeForce(Vector2 localForce, ForceMode2D mode = ForceMode2D::Force);
    Vector2 GetRelativeVector(Vector2 local) const;
    Vector2 GetPoint(Vector2 worldPoint) const;

    bool IsSleeping() const;
    bool IsAwake() const { return !IsSleeping(); }
    void WakeUp();
    void Sleep();
    /// Whether the body may fall asleep when at rest.
    void SetSleepingAllowed(bool allowed);

    /// Colliders whose shapes currently sit on this body.
    const std::vector<Collider2D*>& attachedColliders() const { return colliders_; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void LeaveSimulation() override;
    void DetachFromWorld() override;

    // Used by the physics system.
    b2Body* body() const { return body_; }
    void CreateBody(Physics2D& p);
    void DestroyBody();
    void ApplyMass();
    void RebuildConstraintJoints();
    void Attach(Collider2D* c);
    void Detach(Collider2D* c);
    /// Turns a pending MovePosition/MoveRotation into this step's velocity (inline: most bodies
    /// have none, and the step asks every body).
    void PreStep(float dt) {
        if (body_ && (movePosition_ || moveRotation_)) ApplyMoves(dt);
    }
    void PostStep(float dt);
    /// Awake and a bullet, or moving more than half its thinnest shape in one step of dt.
    bool NeedsContinuous(float dt) const;
    void Teleport();
    bool massDirty = false;
    unsigned writtenVersion = ~0u;

private:
    bool Check(bool ok, const char* what) const;
    Vector2 ObjectPosition() const;
    float ObjectAngleRad() const;

    Physics2D* physics_ = nullptr;
    b2Body* body_ = nullptr;
    b2Joint* freezeJoint_ = nullptr;
    std::vector<Collider2D*> colliders_;
    RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
    bool simulated_ = true;
    float mass_ = 1.f;
    bool useAutoMass_ = false;
    float gravityScale_ = 1.f;
    float drag_ = 0.f;
    float angularDrag_ = 0.05f;
    unsigned constraints_ = RigidbodyConstraints2D::None;
    bool bullet_ = false;
    bool sleepingAllowed_ = true;
    Vector2 pendingVelocity_;
    float pendingAngularVelocity_ = 0;  // rad/s
    void ApplyMoves(float dt);
    std::optional<Vector2> movePosition_;
    std::optional<float> moveRotation_;  // rad
    Vector2 lastGoodPosition_;
    float lastGoodAngle_ = 0;
    bool restoreVelocity_ = false;
    Vector2 savedVelocity_;
    float savedAngularVelocity_ = 0;
    bool wroteAsleep_ = false;
    float thinnest_ = 0;  // smallest width of its solid shapes, worked out with the mass
};

}  // namespace bw
