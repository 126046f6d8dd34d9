#include "engine/physics2d/Collider2D.h"

#include <box2d/box2d.h>

#include <cmath>
#include <numbers>

#include "engine/physics2d/B2Convert.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics2d/ShapeBuilder2D.h"
#include "engine/platform/Log.h"
#include "engine/scene/Object.h"

namespace bw {

namespace {
const PhysicsMaterial2D kDefaultMaterial{};
}

Collider2D::~Collider2D() = default;

void Collider2D::OnEnable() {
    physics_ = &Physics2D::Of(*scene());
    if (id_ == 0) id_ = physics_->NextColliderId();
    layer = object()->layer();
    physics_->Register(this);
    MarkDirty();
}

void Collider2D::OnDisable() { LeaveSimulation(); }
void Collider2D::OnDestroy() { LeaveSimulation(); }

void Collider2D::LeaveSimulation() {
    if (!physics_) return;
    physics_->Unregister(this);
    DestroyShapes();
    dirty_ = true;
    physics_->FlushQueuedEvents();
}

void Collider2D::DetachFromWorld() {
    fixtures_.clear();
    ownBody_ = nullptr;
    rigidbody_ = nullptr;
    physics_ = nullptr;
}

void Collider2D::MarkDirty() {
    dirty_ = true;
    if (physics_) physics_->MarkStructureDirty();
}

void Collider2D::DestroyShapes() {
    if (!physics_) return;
    // Box2D recomputes the body's mass after each removed fixture; without density the pieces
    // still to go cost nothing there (the body's mass is applied again after the change).
    for (b2Fixture* f : fixtures_) f->SetDensity(0);
    for (b2Fixture* f : fixtures_) f->GetBody()->DestroyFixture(f);
    fixtures_.clear();
    if (rigidbody_) rigidbody_->Detach(this);
    rigidbody_ = nullptr;
    if (ownBody_) physics_->world().DestroyBody(ownBody_);
    ownBody_ = nullptr;
}

void Collider2D::Rebuild(Physics2D& p) {
    physics_ = &p;
    DestroyShapes();
    dirty_ = false;
    builtVersion = transform().version();
    Vector3 s = transform().lossyScale();
    builtScale = {s.x, s.y};
    layer = object()->layer();
    if (!isActiveAndEnabled()) return;
    b2Body* body = nullptr;
    Rigidbody2D* rb = object()->GetComponentInParent<Rigidbody2D>();
    if (rb && rb->body()) {
        body = rb->body();
        rigidbody_ = rb;
        rb->Attach(this);
    } else {
        Vector2 pos = transform().position().xy();
        float angle = b2c::ZAngle(transform().rotation());
        if (!pos.isFinite() || !std::isfinite(angle)) {
            Log::Line(object()->name + ": collider at a non-finite position; left out");
            return;
        }
        b2BodyDef def;
        def.position = b2c::To(pos);
        def.angle = angle;
        ownBody_ = p.world().CreateBody(&def);
        body = ownBody_;
    }
    builtMaterial_ = material_ ? *material_ : kDefaultMaterial;
    ShapeBuilder2D builder(*this, body, builtMaterial_);
    BuildShapes(builder);
}

void Collider2D::FollowTransform(Physics2D& p) {
    unsigned v = transform().version();
    Vector3 s = transform().lossyScale();
    bool scaled = Vector2{s.x, s.y} != builtScale;
    bool child = rigidbody_ && rigidbody_->object() != object();
    if (scaled || child || (!ownBody_ && !rigidbody_)) {
        Rebuild(p);
        return;
    }
    builtVersion = v;
    if (ownBody_) {
        Vector2 pos = transform().position().xy();
        float angle = b2c::ZAngle(transform().rotation());
        if (pos.isFinite() && std::isfinite(angle)) ownBody_->SetTransform(b2c::To(pos), angle);
    }
}

void Collider2D::SetTrigger(bool t) {
    if (isTrigger_ == t) return;
    isTrigger_ = t;
    MarkDirty();
}

void Collider2D::SetDensity(float d) {
    if (!std::isfinite(d) || d < 0) {
        Log::Line(object()->name + ": density must be finite and not negative; ignored");
        return;
    }
    // Restores and material set-ups give most colliders their own density again; that changes
    // no mass and must not send the body to the mass pass.
    if (d == density_) return;
    density_ = d;
    for (b2Fixture* f : fixtures_) f->SetDensity(d);
    if (rigidbody_) {
        rigidbody_->massDirty = true;
        if (physics_) physics_->MarkStructureDirty();
    }
}

void Collider2D::SetOffset(Vector2 o) {
    if (!o.isFinite()) {
        Log::Line(object()->name + ": collider offset must be finite; ignored");
        return;
    }
    offset_ = o;
    MarkDirty();
}

void Collider2D::SetSharedMaterial(std::shared_ptr<PhysicsMaterial2D> m) {
    // Built shapes that already carry the material's friction and bounciness stay: a rebuild
    // would drop every contact of the body and re-file its shapes in the broad phase, and a
    // restore hands every part its material again. A material changed in place, or another
    // one, still rebuilds.
    const PhysicsMaterial2D& next = m ? *m : kDefaultMaterial;
    bool same = !dirty_ && physics_ && next.friction == builtMaterial_.friction &&
                next.bounciness == builtMaterial_.bounciness;
    material_ = std::move(m);
    if (same) return;
    MarkDirty();
}

bool Collider2D::OverlapPoint(Vector2 p) {
    if (!p.isFinite()) return false;
    if (physics_) physics_->SyncTransforms();
    for (b2Fixture* f : fixtures_)
        if (f->TestPoint(b2c::To(p))) return true;
    return false;
}

float Collider2D::area() const {
    float a = 0;
    for (b2Fixture* f : fixtures_) {
        b2MassData md;
        f->GetShape()->ComputeMass(&md, 1.f);
        a += md.mass;
    }
    return a;
}

}  // namespace bw
