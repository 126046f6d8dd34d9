/*
 * Ties a scene object to a Box2D body, which holds the motion while the transform holds the pose
 * the scene sees. Settings live in fields, so they can be changed before a body exists; CreateBody
 * reads them, and later setters also pass them to the live body. Around a step, PreStep turns
 * requested moves into velocities, and PostStep puts the old velocities back and copies the solved
 * pose to the transform. Poses set from game code go the other way, through Teleport. Attaching or
 * detaching colliders marks the mass dirty, and ApplyMass must run before mass, thickness and
 * freeze joints are right again. Angles are radians inside and degrees in the public calls.
 */
#include "engine/physics2d/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/physics2d/B2Convert.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/platform/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"

namespace bw {

using b2c::kDegToRad;
using b2c::kRadToDeg;

namespace {
// Values other than Kinematic and Static become dynamic.
b2BodyType ToB2(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            return b2_staticBody;
        default:
            return b2_dynamicBody;
    }
}
}  // namespace

// Releases nothing in Box2D: the world owns the body, so DestroyBody or DetachFromWorld has to
// have run before.
Rigidbody2D::~Rigidbody2D() = default;

// Logs a rejected argument under the object's name and hands `ok` back, so a setter can test and
// return in one line, leaving its old value in place.
bool Rigidbody2D::Check(bool ok, const char* what) const {
    if (!ok)
        Log::Line((object() ? object()->name : std::string("Rigidbody2D")) + ": " + what +
                  "; ignored");
    return ok;
}

Vector2 Rigidbody2D::ObjectPosition() const { return transform().position().xy(); }
float Rigidbody2D::ObjectAngleRad() const { return b2c::ZAngle(transform().rotation()); }

// ---- lifecycle ----

void Rigidbody2D::OnEnable() {
    // Registers with the scene's physics but makes no body; that happens in CreateBody. Marking
    // the colliders below dirty lets their shapes be rebuilt now that this body is there to carry
    // them.
    physics_ = &Physics2D::Of(*scene());
    physics_->Register(this);
    for (Collider2D* c : object()->GetComponentsInChildren<Collider2D>()) c->MarkDirty();
}

// physics_ stays set, so a second call through LeaveSimulation finds no body and destroys nothing
// twice. The flush comes last because destroying a body ends its contacts, which can queue events.
void Rigidbody2D::OnDisable() {
    if (!physics_) return;
    physics_->Unregister(this);
    DestroyBody();
    physics_->FlushQueuedEvents();
}

void Rigidbody2D::OnDestroy() { LeaveSimulation(); }

// Joints go first: Box2D deletes the joints on a body together with it, which would leave their
// owners with dangling pointers.
void Rigidbody2D::LeaveSimulation() {
    if (!physics_) return;
    physics_->DestroyJointsOf(this);
    OnDisable();
}

// Forgets the Box2D pointers without calling into Box2D, so it works when the world itself is
// going away. Unlike DestroyBody it does not keep the velocities.
void Rigidbody2D::DetachFromWorld() {
    body_ = nullptr;
    freezeJoint_ = nullptr;
    colliders_.clear();
    physics_ = nullptr;
}

// Does nothing when a body exists. Velocities set earlier, or saved by DestroyBody, go in through
// the definition, so a re-created body carries on moving as before.
void Rigidbody2D::CreateBody(Physics2D& p) {
    if (body_) return;
    physics_ = &p;
    b2BodyDef def;
    def.type = ToB2(type_);
    Vector2 pos = ObjectPosition();
    float angle = ObjectAngleRad();
    // Box2D asserts on a non-finite pose, and one NaN would spread to other bodies through
    // contacts.
    if (!pos.isFinite() || !std::isfinite(angle)) {
        Log::Line(object()->name + ": body placed at a non-finite position; moved to the origin");
        pos = {};
        angle = 0;
    }
    def.position = b2c::To(pos);
    def.angle = angle;
    def.linearVelocity = b2c::To(pendingVelocity_);
    def.angularVelocity = pendingAngularVelocity_;
    def.linearDamping = drag_;
    def.angularDamping = angularDrag_;
    def.gravityScale = gravityScale_;
    def.fixedRotation = constraints_ & FreezeRotation;
    def.bullet = bullet_;
    def.allowSleep = sleepingAllowed_;
    def.enabled = simulated_;
    // Lets code that holds just the b2Body find its way back to this component.
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    body_ = p.world().CreateBody(&def);
    // Records which transform version the body was built from, so later changes can be told apart
    // from it.
    writtenVersion = transform().version();
    lastGoodPosition_ = pos;
    lastGoodAngle_ = angle;
    massDirty = true;
    wroteAsleep_ = false;
}

void Rigidbody2D::DestroyBody() {
    if (!body_) return;
    // Loops over a copy, since a collider that calls Detach while dropping its shapes would change
    // colliders_ under the loop.
    auto attached = colliders_;
    for (Collider2D* c : attached) {
        c->DestroyShapes();
        c->MarkDirty();
    }
    colliders_.clear();
    // Has to precede DestroyBody of the world, which frees attached joints itself and would leave
    // freezeJoint_ pointing at freed memory.
    if (freezeJoint_) physics_->world().DestroyJoint(freezeJoint_);
    freezeJoint_ = nullptr;
    // Read while the body is still alive, for the next CreateBody.
    pendingVelocity_ = b2c::From(body_->GetLinearVelocity());
    pendingAngularVelocity_ = body_->GetAngularVelocity();
    physics_->world().DestroyBody(body_);
    body_ = nullptr;
}

// Attaching the same collider twice keeps one entry, but still marks the mass dirty because its
// shapes may have changed.
void Rigidbody2D::Attach(Collider2D* c) {
    if (std::find(colliders_.begin(), colliders_.end(), c) == colliders_.end())
        colliders_.push_back(c);
    massDirty = true;
    if (physics_) physics_->MarkStructureDirty();
}

void Rigidbody2D::Detach(Collider2D* c) {
    std::erase(colliders_, c);
    massDirty = true;
    if (physics_) physics_->MarkStructureDirty();
}

// Brings everything derived from the fixtures up to date: thinnest_, the mass and inertia, and the
// freeze joints, which are anchored at the centre of mass. Without a body it merely clears the
// flag, and CreateBody sets it again.
void Rigidbody2D::ApplyMass() {
    massDirty = false;
    if (!body_) return;
    // Stays infinite when there are no solid shapes, so NeedsContinuous then reports false unless
    // the body is a bullet.
    thinnest_ = std::numeric_limits<float>::infinity();
    for (b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext()) {
        const b2Shape* sh = f->GetShape();
        // Sensors do not collide and edges and chains have no thickness; counting them could make
        // slow bodies look fast for their size.
        if (f->IsSensor() || sh->GetType() == b2Shape::e_edge || sh->GetType() == b2Shape::e_chain)
            continue;
        b2AABB box;
        // Measured in the body's own axes, so the result does not depend on how the body is
        // turned. A box of 2 by 0.5 gives about 0.5.
        sh->ComputeAABB(&box, b2Transform(b2Vec2_zero, b2Rot(0)), 0);
        b2Vec2 size = box.upperBound - box.lowerBound;
        thinnest_ = std::min(thinnest_, std::min(size.x, size.y));
    }
    if (type_ == RigidbodyType2D::Dynamic) {
        body_->ResetMassData();
        if (!useAutoMass_) {
            b2MassData md;
            body_->GetMassData(&md);
            // Box2D gives inertia about the body's origin, but only the part about the centre of
            // mass scales with mass. So the offset term is taken off, the rest scaled, and the
            // term added back for the new mass. With mass 2, inertia 5 and centre (1, 0), the
            // central part is 3; setting mass 4 gives 3 × 2 + 4 × 1 = 10.
            float c2 = b2Dot(md.center, md.center);
            float centerI = std::max(0.f, md.I - md.mass * c2);
            // Keeps the inertia unscaled when the shapes weigh nothing, instead of dividing by
            // zero.
            float k = md.mass > 0 ? mass_ / md.mass : 1.f;
            md.I = centerI * k + mass_ * c2;
            md.mass = mass_;
            body_->SetMassData(&md);
        }
    }
    RebuildConstraintJoints();
}

// Drops the old joint before deciding whether a new one is needed, so it can be called repeatedly
// and also serves to lift a freeze. Joints are made just for dynamic bodies, as the solver does
// not push the others.
void Rigidbody2D::RebuildConstraintJoints() {
    if (!body_) return;
    if (freezeJoint_) physics_->world().DestroyJoint(freezeJoint_);
    freezeJoint_ = nullptr;
    body_->SetFixedRotation(constraints_ & FreezeRotation);
    unsigned pos = constraints_ & FreezePosition;
    if (!pos || type_ != RigidbodyType2D::Dynamic) return;
    b2Vec2 c = body_->GetWorldCenter();
    // Both axes frozen: a pin through the centre of mass stops movement but still allows turning,
    // which FreezeRotation controls separately.
    if (pos == FreezePosition) {
        b2RevoluteJointDef d;
        d.Initialize(physics_->groundBody(), body_, c);
        freezeJoint_ = physics_->world().CreateJoint(&d);
    } else {
        // A wheel joint without a spring holds the body on a line and leaves it free to turn.
        b2WheelJointDef d;
        // The axis is the direction that stays free, so freezing X passes (0, 1) and the body can
        // still slide along Y.
        d.Initialize(physics_->groundBody(), body_, c,
                     pos == FreezePositionX ? b2Vec2(0, 1) : b2Vec2(1, 0));
        d.stiffness = 0;
        d.damping = 0;
        freezeJoint_ = physics_->world().CreateJoint(&d);
    }
}

// Takes the transform's present pose into the body at once, without sweeping and without changing
// its velocity. The version is noted before the pose is checked, so a rejected pose also counts as
// seen.
void Rigidbody2D::Teleport() {
    if (!body_) return;
    Vector2 p = ObjectPosition();
    float a = ObjectAngleRad();
    writtenVersion = transform().version();
    if (!p.isFinite() || !std::isfinite(a)) {
        Log::Line(object()->name + ": moved to a non-finite position; ignored");
        return;
    }
    body_->SetTransform(b2c::To(p), a);
    body_->SetAwake(type_ != RigidbodyType2D::Static);
    lastGoodPosition_ = p;
    lastGoodAngle_ = a;
    wroteAsleep_ = false;
    // The joint is anchored at the old place and would drag the body back there.
    if (constraints_ & FreezePosition) RebuildConstraintJoints();
}

// Needs a body and a non-zero dt; PreStep checks the body. Static bodies cannot have a velocity,
// so they jump straight to the target. Others get the velocity that covers the distance in one
// step: 0.1 units in 0.02 s gives 5 units/s.
void Rigidbody2D::ApplyMoves(float dt) {
    if (type_ == RigidbodyType2D::Static) {
        b2Vec2 p = movePosition_ ? b2c::To(*movePosition_) : body_->GetPosition();
        float a = moveRotation_ ? *moveRotation_ : body_->GetAngle();
        body_->SetTransform(p, a);
    } else {
        // Saved once until PostStep restores it; a second move before then would otherwise save
        // the artificial velocity as the real one.
        if (!restoreVelocity_) {
            savedVelocity_ = b2c::From(body_->GetLinearVelocity());
            savedAngularVelocity_ = body_->GetAngularVelocity();
        }
        restoreVelocity_ = true;
        if (movePosition_)
            body_->SetLinearVelocity(
                b2c::To((*movePosition_ - b2c::From(body_->GetPosition())) / dt));
        if (moveRotation_) body_->SetAngularVelocity((*moveRotation_ - body_->GetAngle()) / dt);
        body_->SetAwake(true);
    }
    // Each request lasts for one step.
    movePosition_.reset();
    moveRotation_.reset();
}

// Compares this step's travel with half the thinnest width. At width 0.5 and dt 0.02 the limit is
// 0.25 units, so speeds above 12.5 units/s count as fast. Turning speed is not considered.
bool Rigidbody2D::NeedsContinuous(float dt) const {
    if (!body_ || type_ == RigidbodyType2D::Static || !body_->IsAwake() || !body_->IsEnabled())
        return false;
    if (bullet_) return true;
    const float reach = body_->GetLinearVelocity().Length() * dt;
    return reach > 0.5f * thinnest_;
}

void Rigidbody2D::PostStep(float) {
    if (!body_ || type_ == RigidbodyType2D::Static) return;
    // Both velocities return to their values before the move, even if just one was driven, so the
    // body does not coast on after reaching its target. This comes before the sleep test because
    // setting a non-zero velocity wakes a body.
    if (restoreVelocity_) {
        restoreVelocity_ = false;
        body_->SetLinearVelocity(b2c::To(savedVelocity_));
        body_->SetAngularVelocity(savedAngularVelocity_);
    }
    // A body that has just fallen asleep is written one last time, so the transform gets its
    // resting pose; after that, sleeping bodies cost no transform writes.
    if (!body_->IsAwake()) {
        if (wroteAsleep_) return;
        wroteAsleep_ = true;
    } else {
        wroteAsleep_ = false;
    }
    const b2Transform& xf = body_->GetTransform();
    float angle = body_->GetAngle();
    if (!std::isfinite(xf.p.x) || !std::isfinite(xf.p.y) || !std::isfinite(angle)) {
        // A blown-up solve must not poison the world: back to the last good pose, at rest.
        Log::Line(object()->name + ": body left the finite world; reset to its last good pose");
        body_->SetTransform(b2c::To(lastGoodPosition_), lastGoodAngle_);
        body_->SetLinearVelocity({0, 0});
        body_->SetAngularVelocity(0);
        return;
    }
    lastGoodPosition_ = {xf.p.x, xf.p.y};
    lastGoodAngle_ = angle;
    Object* o = object();
    Transform& t = o->transform;
    // Box2D's rotation is of unit length: the common case (a body at the top of its object tree)
    // writes it as is, without the parent's inverse or a normalisation.
    const Quaternion q = b2c::ZRotation(xf.q.c, xf.q.s);
    if (!o->parent()) {
        t.SetLocalPose({xf.p.x, xf.p.y, t.localPosition().z}, q);
    } else {
        // The body knows nothing of depth, so the world z is read first and written back
        // unchanged.
        float z = t.position().z;
        t.SetPosition({xf.p.x, xf.p.y, z});
        t.SetRotation(q);
    }
    // Marks the new version as the body's own write, so it is not mistaken for a move from
    // outside. Colliders on this same object share the transform and are marked too; those on
    // child objects are left alone.
    writtenVersion = t.version();
    for (Collider2D* c : colliders_)
        if (c->object() == o) c->builtVersion = writtenVersion;
}

// ---- properties ----

void Rigidbody2D::SetBodyType(RigidbodyType2D t) {
    if (type_ == t) return;
    type_ = t;
    if (body_) {
        body_->SetType(ToB2(t));
        ApplyMass();
    }
}

void Rigidbody2D::SetSimulated(bool s) {
    if (simulated_ == s) return;
    simulated_ = s;
    if (body_) {
        body_->SetEnabled(s);
        // Disabling a body ends its contacts, which can queue events.
        physics_->FlushQueuedEvents();
    }
}

// Although const, it may ask the physics system to synchronise first, so that a new body or
// changed colliders are counted. Other than dynamic bodies report the set mass or, with auto mass,
// the sum over their fixtures, which is 0 without a body.
float Rigidbody2D::mass() const {
    if ((!body_ || massDirty) && physics_) physics_->SyncTransforms();
    if (body_ && type_ == RigidbodyType2D::Dynamic) return body_->GetMass();
    if (!useAutoMass_) return mass_;
    // Box2D gives kinematic bodies no mass; the colliders still weigh area × density.
    float m = 0;
    for (const b2Fixture* f = body_ ? body_->GetFixtureList() : nullptr; f; f = f->GetNext()) {
        b2MassData md;
        f->GetMassData(&md);
        m += md.mass;
    }
    return m;
}

// Tiny values are raised to 1e-4, so 0.00001 is stored as 0.0001. With auto mass on, the value is
// kept until auto mass is turned off.
void Rigidbody2D::SetMass(float kg) {
    if (!Check(std::isfinite(kg) && kg > 0, "mass must be positive and finite")) return;
    mass_ = std::max(kg, 1e-4f);
    if (!useAutoMass_) ApplyMass();
}

void Rigidbody2D::SetUseAutoMass(bool on) {
    if (useAutoMass_ == on) return;
    useAutoMass_ = on;
    ApplyMass();
}

// Takes the offset term off Box2D's inertia about the origin: 10 with mass 4 and centre (1, 0)
// gives 6. Without a body it is 0.
float Rigidbody2D::inertia() const {
    return body_ ? body_->GetInertia() -
                       body_->GetMass() * b2Dot(body_->GetLocalCenter(), body_->GetLocalCenter())
                 : 0.f;
}

Vector2 Rigidbody2D::worldCenterOfMass() const {
    return body_ ? b2c::From(body_->GetWorldCenter()) : position();
}

void Rigidbody2D::SetGravityScale(float s) {
    if (!Check(std::isfinite(s), "gravity scale must be finite")) return;
    // Parts set their scale every step (air fades with height): for a dynamic body only a change
    // wakes it, or resting piles could never sleep. (Other bodies keep being settled at rest.)
    if (s == gravityScale_ && type_ == RigidbodyType2D::Dynamic && body_ &&
        body_->GetGravityScale() == s)
        return;
    gravityScale_ = s;
    if (body_) {
        body_->SetGravityScale(s);
        // For a kinematic body this is a call to sleep, which in Box2D also zeroes its velocity.
        body_->SetAwake(type_ == RigidbodyType2D::Dynamic);
    }
}

void Rigidbody2D::SetDrag(float d) {
    if (!Check(std::isfinite(d) && d >= 0, "drag must be finite and not negative")) return;
    drag_ = d;
    if (body_) body_->SetLinearDamping(d);
}

void Rigidbody2D::SetAngularDrag(float d) {
    if (!Check(std::isfinite(d) && d >= 0, "angular drag must be finite and not negative")) return;
    angularDrag_ = d;
    if (body_) body_->SetAngularDamping(d);
}

void Rigidbody2D::SetConstraints(unsigned c) {
    // Drops unknown bits, so they cannot make equal constraints look different.
    c &= FreezeAll;
    if (constraints_ == c) return;
    constraints_ = c;
    if (body_) {
        RebuildConstraintJoints();
        if (c & FreezeRotation) body_->SetAngularVelocity(0);
        // A sleeping body would not respond to an axis that has just been released.
        body_->SetAwake(type_ != RigidbodyType2D::Static);
    }
}

void Rigidbody2D::SetBullet(bool b) {
    bullet_ = b;
    if (body_) body_->SetBullet(b);
}

void Rigidbody2D::SetSleepingAllowed(bool allowed) {
    sleepingAllowed_ = allowed;
    if (body_) body_->SetSleepingAllowed(allowed);
}

Vector2 Rigidbody2D::velocity() const {
    return body_ ? b2c::From(body_->GetLinearVelocity()) : pendingVelocity_;
}

void Rigidbody2D::SetVelocity(Vector2 v) {
    if (!Check(v.isFinite(), "velocity must be finite")) return;
    if (body_)
        body_->SetLinearVelocity(b2c::To(v));
    else
        pendingVelocity_ = v;
}

float Rigidbody2D::angularVelocity() const {
    return (body_ ? body_->GetAngularVelocity() : pendingAngularVelocity_) * kRadToDeg;
}

void Rigidbody2D::SetAngularVelocity(float deg) {
    if (!Check(std::isfinite(deg), "angular velocity must be finite")) return;
    if (body_)
        body_->SetAngularVelocity(deg * kDegToRad);
    else
        pendingAngularVelocity_ = deg * kDegToRad;
}

// Adds the part that comes from turning about the centre of mass. Without a body, or for a
// non-finite point, it falls back to the plain linear velocity.
Vector2 Rigidbody2D::GetPointVelocity(Vector2 p) const {
    if (!body_ || !p.isFinite()) return velocity();
    return b2c::From(body_->GetLinearVelocityFromWorldPoint(b2c::To(p)));
}

Vector2 Rigidbody2D::position() const {
    return body_ ? b2c::From(body_->GetPosition()) : ObjectPosition();
}

// The transform is written first because Teleport reads the pose from there. Without a body
// Teleport does nothing, and CreateBody picks the pose up later.
void Rigidbody2D::SetPosition(Vector2 p) {
    if (!Check(p.isFinite(), "position must be finite")) return;
    Transform& t = transform();
    t.SetPosition({p.x, p.y, t.position().z});
    Teleport();
}

float Rigidbody2D::rotation() const {
    return (body_ ? body_->GetAngle() : ObjectAngleRad()) * kRadToDeg;
}

void Rigidbody2D::SetRotation(float deg) {
    if (!Check(std::isfinite(deg), "rotation must be finite")) return;
    transform().SetRotation(b2c::ZRotation(deg * kDegToRad));
    Teleport();
}

// Just stores the target: a later call before the step replaces it, and it waits if there is no
// body yet.
void Rigidbody2D::MovePosition(Vector2 p) {
    if (!Check(p.isFinite(), "move target must be finite")) return;
    movePosition_ = p;
}

void Rigidbody2D::MoveRotation(float deg) {
    if (!Check(std::isfinite(deg), "move rotation must be finite")) return;
    moveRotation_ = deg * kDegToRad;
}

namespace {
// Accepts null, so callers can test for a missing body and a wrong type together.
bool Dynamic(b2Body* b) { return b && b->GetType() == b2_dynamicBody; }
}  // namespace

// There is no store for pending forces, so a missing body is asked for through SyncTransforms; if
// there is still none, the force is dropped. A force acts over the coming step, while an impulse
// changes velocity at once: 6 on a 2 kg body adds 3 units/s.
void Rigidbody2D::AddForce(Vector2 f, ForceMode2D mode) {
    if (!Check(f.isFinite(), "force must be finite")) return;
    if (!body_ && physics_) physics_->SyncTransforms();
    if (!Dynamic(body_)) return;
    if (mode == ForceMode2D::Impulse)
        body_->ApplyLinearImpulseToCenter(b2c::To(f), true);
    else
        body_->ApplyForceToCenter(b2c::To(f), true);
}

// A point away from the centre of mass also turns the body: force (0, 10) applied 2 units to its
// right gives a torque of 20.
void Rigidbody2D::AddForceAtPosition(Vector2 f, Vector2 p, ForceMode2D mode) {
    if (!Check(f.isFinite() && p.isFinite(), "force and point must be finite")) return;
    if (!body_ && physics_) physics_->SyncTransforms();
    if (!Dynamic(body_)) return;
    if (mode == ForceMode2D::Impulse)
        body_->ApplyLinearImpulse(b2c::To(f), b2c::To(p), true);
    else
        body_->ApplyForce(b2c::To(f), b2c::To(p), true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (!Check(std::isfinite(torque), "torque must be finite")) return;
    if (!body_ && physics_) physics_->SyncTransforms();
    if (!Dynamic(body_)) return;
    if (mode == ForceMode2D::Impulse)
        body_->ApplyAngularImpulse(torque, true);
    else
        body_->ApplyTorque(torque, true);
}

void Rigidbody2D::AddRelativeForce(Vector2 f, ForceMode2D mode) {
    AddForce(GetRelativeVector(f), mode);
}

// Rotates without moving, so it suits directions and not points. At 90 degrees, (1, 0) becomes (0,
// 1).
Vector2 Rigidbody2D::GetRelativeVector(Vector2 v) const {
    float a = rotation() * kDegToRad;
    float c = std::cos(a), s = std::sin(a);
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}

// Goes from world to local space. Without a body it subtracts the object's position and turns by
// the negative angle: for an object at (2, 0) turned 90 degrees, world point (2, 3) gives (3, 0).
Vector2 Rigidbody2D::GetPoint(Vector2 p) const {
    if (body_) return b2c::From(body_->GetLocalPoint(b2c::To(p)));
    float a = -ObjectAngleRad();
    Vector2 d = p - ObjectPosition();
    return {std::cos(a) * d.x - std::sin(a) * d.y, std::sin(a) * d.x + std::cos(a) * d.y};
}

// Without a body this is false, so IsAwake reports true.
bool Rigidbody2D::IsSleeping() const { return body_ && !body_->IsAwake(); }

void Rigidbody2D::WakeUp() {
    if (body_ && type_ != RigidbodyType2D::Static) body_->SetAwake(true);
}

// Box2D also clears the velocities and gathered forces here, so waking the body later does not
// resume its motion.
void Rigidbody2D::Sleep() {
    if (body_) body_->SetAwake(false);
}

}  // namespace bw
