#pragma once
#include <cstdint>
#include <vector>

#include "engine/physics2d/PhysicsComponent2D.h"
#include "engine/physics2d/PhysicsTypes2D.h"

namespace bw {

class Physics2D;
class Collider2D;
class Rigidbody2D;

/// Base of the effectors: they act, before every step, on the dynamic bodies whose solid
/// colliders overlap a trigger collider on the effector's own object.
class Effector2D : public PhysicsComponent2D {
public:
    /// When on, only colliders on layers in `colliderMask` are affected.
    bool useColliderMask = false;
    uint32_t colliderMask = kAllLayers;

    void OnEnable() override;
    void OnDisable() override;
    void LeaveSimulation() override;
    void DetachFromWorld() override { physics_ = nullptr; }

    /// Applies this step's forces.
    virtual void Apply(Physics2D& p, float dt) = 0;

protected:
    /// Solid colliders with a dynamic, simulated body inside this object's trigger colliders;
    /// each collider once.
    std::vector<Collider2D*> Targets(Physics2D& p) const;
    Physics2D* physics_ = nullptr;
};

}  // namespace bw
