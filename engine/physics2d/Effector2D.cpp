/*
 * Registers the effector with its scene's physics system while enabled and works out which
 * colliders it acts on, from the trigger pairs that system tracks.
 */
#include "engine/physics2d/Effector2D.h"

#include <algorithm>

#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/Object.h"

namespace bw {

void Effector2D::OnEnable() {
    physics_ = &Physics2D::Of(*scene());
    physics_->Register(this);
}

void Effector2D::OnDisable() { LeaveSimulation(); }

void Effector2D::LeaveSimulation() {
    if (physics_) physics_->Unregister(this);
}

std::vector<Collider2D*> Effector2D::Targets(Physics2D& p) const {
    std::vector<Collider2D*> partners, out;
    for (Collider2D* own : object()->GetComponents<Collider2D>())
        if (own->isTrigger() && own->isActiveAndEnabled()) p.TriggerPartners(own, partners);
    for (Collider2D* c : partners) {
        // One collider may overlap several of the own triggers, so it is kept once; a body with
        // two solid colliders inside still appears twice, once for each.
        if (c->isTrigger() || std::find(out.begin(), out.end(), c) != out.end()) continue;
        Rigidbody2D* rb = c->attachedRigidbody();
        if (!rb || rb->bodyType() != RigidbodyType2D::Dynamic || !rb->simulated()) continue;
        if (useColliderMask && !(colliderMask & (1u << c->layer))) continue;
        out.push_back(c);
    }
    return out;
}

}  // namespace bw
