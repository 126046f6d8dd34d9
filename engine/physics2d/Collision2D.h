#pragma once
#include <vector>

#include "engine/math/Vector2.h"

namespace bw {

class Collider2D;
class Rigidbody2D;

/// One point of contact between two colliders, as seen from the receiving collider.
struct ContactPoint2D {
    Vector2 point;             ///< world position
    Vector2 normal;            ///< unit, from the other collider towards the receiving one
    float normalImpulse = 0;   ///< N·s the solver applied along the normal in the last step
    float tangentImpulse = 0;  ///< N·s of friction in the last step
    float separation = 0;      ///< negative while overlapping
};

/// What a collision callback receives. `collider`/`rigidbody` are the other side,
/// `otherCollider`/`otherRigidbody` the receiving one. Pointers are valid during the call only.
struct Collision2D {
    Collider2D* collider = nullptr;
    Rigidbody2D* rigidbody = nullptr;
    Collider2D* otherCollider = nullptr;
    Rigidbody2D* otherRigidbody = nullptr;
    Vector2 normal;                ///< of the first contact point; zero when none
    float normalImpulse = 0;       ///< sum over the contact points
    float tangentImpulse = 0;      ///< sum over the contact points
    Vector2 relativeVelocity;      ///< other body's velocity minus the receiving body's (units/s)
    std::vector<ContactPoint2D> contacts;  ///< empty on exit
};

}  // namespace bw
