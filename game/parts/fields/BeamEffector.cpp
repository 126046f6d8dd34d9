/*
 * Keeps track of the colliders inside a beam and turns trigger callbacks into Hold and Release,
 * which the derived beam defines. Enter and stay both go through Take, so a hold is renewed while
 * the collider remains; exit and destruction of the beam release it.
 */
#include "game/parts/fields/BeamEffector.h"

#include <algorithm>

#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/Object.h"
#include "game/core/Part.h"

namespace bw {

void BeamEffector::SetOverride(Rigidbody2D& body, bool on) {
    if (Part* p = body.object()->GetComponent<Part>()) p->gravityOverride = on;
}

void BeamEffector::Take(Collider2D& other) {
    Rigidbody2D* body = other.attachedRigidbody();
    if (!body || other.isTrigger()) return;
    Hold(*body);
    // Stay events repeat for the same collider, so it is listed once although Hold runs each time.
    if (std::none_of(inside_.begin(), inside_.end(),
                     [&](const Ref<Collider2D>& c) { return c.get() == &other; }))
        inside_.push_back(&other);
}

void BeamEffector::OnTriggerExit2D(Collider2D& other) {
    // Runs before the checks below, so the entry goes even when the collider has lost its body;
    // dead references are swept out too.
    std::erase_if(inside_, [&](const Ref<Collider2D>& c) { return !c || c.get() == &other; });
    Rigidbody2D* body = other.attachedRigidbody();
    if (!body || other.isTrigger()) return;
    Release(*body);
}

int BeamEffector::Inside() const {
    return static_cast<int>(
        std::count_if(inside_.begin(), inside_.end(), [](const Ref<Collider2D>& c) { return c; }));
}

void BeamEffector::OnDestroy() {
    for (auto& ref : inside_)
        if (Collider2D* c = ref.get())
            if (Rigidbody2D* body = c->attachedRigidbody()) Release(*body);
    inside_.clear();
}

Vector3 BeamEffector::EaseArea(Object& beam, Vector3 target, float factor) {
    Transform& t = beam.transform;
    Vector3 s = Vector3::Lerp(t.localScale(), target, factor);
    // Easing never quite arrives; a beam at rest is left alone, since a resized area meets what
    // is inside it anew.
    if ((s - target).magnitude() < 1e-3f) s = target;
    if (s != t.localScale()) t.SetLocalScale(s);
    // Both axes must exceed 0.02 for the colliders to be on; growing past that enables them again.
    bool reaching = s.x > 0.02f && s.y > 0.02f;
    for (Collider2D* c : beam.GetComponents<Collider2D>())
        if (c->enabled() != reaching) c->SetEnabled(reaching);
    return s;
}

}  // namespace bw
