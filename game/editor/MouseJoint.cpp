#include "game/editor/MouseJoint.h"

#include <cmath>

#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics2d/TargetJoint2D.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "game/core/Part.h"
#include "game/core/WorldController.h"
#include "game/editor/ClickController.h"

namespace bw {

namespace {

WorldController* TheWorld(const Ref<WorldController>& w) {
    return w ? w.get() : WorldController::instance;
}

Vector2 PointerXY(const Ref<ClickController>& cc) {
    ClickController* c = cc ? cc.get() : ClickController::instance;
    if (!c) return {};
    Vector3 p = c->GetMousePosition();
    return {p.x, p.y};
}

}  // namespace

void MouseJoint::SetHolding(Part* h, Rigidbody2D* body) {
    Release();
    holding = h;
    if (!h) return;
    holdingBody = body;
    h->SetHolding(true, true);
    if (!body) return;

    auto* tj = body->object()->AddComponent<TargetJoint2D>();
    tj->SetAutoConfigureTarget(false);
    // The grabbed point in the body's own frame, so the part is held where it was touched. Box2D's
    // body frame is unscaled: the object's scale is already in the collider shapes.
    Vector2 pointer = PointerXY(clickController);
    Vector2 d = pointer - body->position();
    float a = -body->rotation() * 3.14159265358979f / 180.f;
    float c = std::cos(a), s = std::sin(a);
    tj->SetAnchor({d.x * c - d.y * s, d.x * s + d.y * c});
    tj->SetTarget(pointer);
    targetJoint = tj;

    WorldController* w = TheWorld(world);
    if (w && w->playState == PlayState::Pause) {
        // Simulated while dragged, without gravity and with heavy drag (the part's paused rule).
        h->SetPlayState(PlayState::Play, false, true);
        for (Rigidbody2D* rb : h->GetPartBodies()) rb->SetGravityScale(0);
    }
    unsigned constraints = RigidbodyConstraints2D::None;
    switch (w ? w->GrabMode : GrabMode::Free) {
        case GrabMode::Free: break;
        case GrabMode::NoRotation: constraints = RigidbodyConstraints2D::FreezeRotation; break;
        case GrabMode::OnlyRotation: constraints = RigidbodyConstraints2D::FreezePosition; break;
    }
    for (Rigidbody2D* rb : h->GetPartBodies()) rb->SetConstraints(constraints);
}

void MouseJoint::Release() {
    if (targetJoint) scene()->Destroy(targetJoint.get());
    // Destroying a component waits for the removal point; the joint must stop pulling now.
    if (targetJoint) targetJoint->SetEnabled(false);
    targetJoint = nullptr;
    Part* h = holding.get();
    if (!h) {
        holding = nullptr;
        holdingBody = nullptr;
        return;
    }
    WorldController* w = TheWorld(world);
    PlayState state = w ? w->playState : PlayState::Pause;
    h->SetHolding(false, true);
    h->SetPlayState(state, false, true);
    if (state == PlayState::Pause)
        for (Rigidbody2D* rb : h->GetPartBodies()) rb->SetGravityScale(1);
    holding = nullptr;
    holdingBody = nullptr;
    ClickController* cc = clickController ? clickController.get() : ClickController::instance;
    if (cc && cc->clickTime > 0.25f && addSave) addSave();
}

void MouseJoint::FixedUpdate() {
    if (!targetJoint) return;
    targetJoint->SetTarget(PointerXY(clickController));
}

}  // namespace bw
