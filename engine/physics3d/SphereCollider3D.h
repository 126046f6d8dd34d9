#pragma once
#include "engine/physics3d/Collider3D.h"

namespace bw {

/// A sphere of `radius` (scaled by the largest of the object's scales) at `center` (local).
class SphereCollider3D : public Collider3D {
public:
    Vector3 center;
    float radius = 0.5f;

    std::optional<RaycastHit3D> Raycast(Vector3 origin, Vector3 dir, float maxDistance) const override;
    Vector3 ClosestPoint(Vector3 p) const override;
    void Bounds(Vector3& min, Vector3& max) const override;
    Vector3 worldCenter() const;
    float worldRadius() const;
};

}  // namespace bw
