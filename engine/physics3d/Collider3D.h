#pragma once
#include <optional>

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace bw {

class Physics3D;

/// A ray hit in 3D: where, the surface normal, how far along the ray, and what was hit.
struct RaycastHit3D {
    Collider3D* collider = nullptr;
    Vector3 point;
    Vector3 normal;
    float distance = 0;
};

/// Base of the 3D colliders, read through their object's current world pose at every query (no
/// caching, so moving an object needs nothing else). Triggers report overlaps with other 3D
/// colliders through OnTriggerEnter and OnTriggerExit on both objects' components.
class Collider3D : public Component {
public:
    bool isTrigger = false;

    /// First hit of the ray (unit `dir`) within `maxDistance`; rays starting inside miss.
    virtual std::optional<RaycastHit3D> Raycast(Vector3 origin, Vector3 dir, float maxDistance) const = 0;
    /// Point of this collider nearest to `p` (p itself when inside).
    virtual Vector3 ClosestPoint(Vector3 p) const = 0;
    /// World-space bounding box, for quick rejection.
    virtual void Bounds(Vector3& min, Vector3& max) const = 0;

    void OnEnable() override;
    void OnDisable() override;

private:
    Physics3D* physics_ = nullptr;
};

}  // namespace bw
