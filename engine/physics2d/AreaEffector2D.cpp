/*
 * Turns the force angle into one world-space force per step and gives it to each body among the
 * targets, followed by drag against the body's current motion.
 */
#include "engine/physics2d/AreaEffector2D.h"

#include <algorithm>
#include <cmath>

#include "engine/physics2d/B2Convert.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/Object.h"

namespace bw {

void AreaEffector2D::Apply(Physics2D& p, float) {
    if (!std::isfinite(forceAngle) || !std::isfinite(forceMagnitude)) return;
    float deg = forceAngle + (useGlobalAngle ? 0.f : b2c::ZAngle(transform().rotation()) * b2c::kRadToDeg);
    float rad = deg * b2c::kDegToRad;
    Vector2 force = Vector2{std::cos(rad), std::sin(rad)} * forceMagnitude;
    std::vector<Rigidbody2D*> done;
    for (Collider2D* c : Targets(p)) {
        Rigidbody2D* rb = c->attachedRigidbody();
        // A body with several colliders in the area appears once for each; without this it would
        // be pushed and slowed several times.
        if (std::find(done.begin(), done.end(), rb) != done.end()) continue;
        done.push_back(rb);
        rb->AddForceAtPosition(force, rb->worldCenterOfMass());
        // Scaling by mass makes the slowing independent of it: drag 2 at speed 3 decelerates by 6
        // for light and heavy bodies alike.
        if (drag > 0 && std::isfinite(drag)) rb->AddForce(rb->velocity() * (-drag * rb->mass()));
        if (angularDrag > 0 && std::isfinite(angularDrag))
            rb->AddTorque(-angularDrag * rb->inertia() * rb->angularVelocity() * b2c::kDegToRad);
    }
}

}  // namespace bw
