#pragma once
#include "engine/scene/Component.h"

namespace bw {

/// Common base of the 2D physics components. The physics system skips these when it delivers
/// trigger and collision callbacks, and tells them to leave the world before their object goes.
class PhysicsComponent2D : public Component {
public:
    /// Removes everything this component put into the Box2D world (idempotent).
    virtual void LeaveSimulation() = 0;
    /// The physics system is going away first: forget Box2D handles without touching them.
    virtual void DetachFromWorld() = 0;
};

}  // namespace bw
