#include "game/parts/shapes/Snap.h"

#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/platform/Log.h"
#include "engine/scene/Object.h"
#include "game/core/Part.h"
#include "game/history/CollisionWaker.h"
#include "game/parts/common/ShapeDrawingHost.h"

namespace bw {

namespace {

bool Held(const Part& p) {
    for (auto& w : p.GetCollisionWakers())
        if (w && w->holding) return true;
    return false;
}

Vector2 Where(const Snap& s) { return s.transform().position().xy(); }

}  // namespace

void Snap::Start() {
    if (!ourBody) ourBody = object()->GetComponentInParent<Rigidbody2D>();
}

Part* Snap::OwnPart() const {
    Rigidbody2D* body = ourBody.get();
    return body ? body->object()->GetComponentInParent<Part>() : nullptr;
}

void Snap::OnTriggerEnter2D(Collider2D& other) {
    Snap* b = other.object()->GetComponent<Snap>();
    if (!b || b == this) return;
    if (!ourBody) Start();
    if (!b->ourBody) b->Start();
    Part* partA = OwnPart();
    Part* partB = b->OwnPart();
    if (!partA || !partB || partA == partB) return;
    bool heldA = Held(*partA);
    if (!heldA && !Held(*partB)) return;
    // Both points fire for the same meeting: only the one on the held part acts, once.
    if (!heldA) return;
    if (auto* host = ShapeDrawingHost::instance) host->ReleaseDrag();
    Rigidbody2D* bodyA = ourBody.get();
    Rigidbody2D* bodyB = b->ourBody.get();
    // Turn first, then move: turning moves the snap point with the body.
    bodyA->SetRotation(GetClosestAngle(bodyB->rotation()));
    bodyA->SetPosition(bodyA->position() + (Where(*b) - Where(*this)));
    Log::Line("Snap " + partA->object()->name + " To " + partB->object()->name);
}

}  // namespace bw
