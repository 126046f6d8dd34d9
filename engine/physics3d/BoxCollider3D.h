#pragma once
#include "engine/physics3d/Collider3D.h"

namespace bw {

/// An oriented box: `size` (scaled by the object's scale) around `center` (local).
class BoxCollider3D : public Collider3D {
public:
    Vector3 center;
    Vector3 size{1, 1, 1};

    std::optional<RaycastHit3D> Raycast(Vector3 origin, Vector3 dir, float maxDistance) const override;
    Vector3 ClosestPoint(Vector3 p) const override;
    void Bounds(Vector3& min, Vector3& max) const override;
    /// World centre and half extents along the box's own axes.
    void WorldBox(Vector3& c, Vector3& half) const;
};

}  // namespace bw
