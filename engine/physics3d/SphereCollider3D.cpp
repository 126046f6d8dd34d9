/*
 * Answers ray, closest-point and bounds queries for a sphere, all in world space from the same
 * transformed centre and radius.
 */
#include "engine/physics3d/SphereCollider3D.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Object.h"

namespace bw {

Vector3 SphereCollider3D::worldCenter() const { return transform().TransformPoint(center); }

float SphereCollider3D::worldRadius() const {
    Vector3 s = transform().lossyScale();
    // The absolute values keep the radius positive under mirrored scales: radius 0.5 with scale
    // (1, -3, 2) gives 1.5.
    return std::fabs(radius) * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
}

std::optional<RaycastHit3D> SphereCollider3D::Raycast(Vector3 origin, Vector3 dir, float maxDistance) const {
    Vector3 c = worldCenter();
    float r = worldRadius();
    Vector3 m = origin - c;
    float b = Vector3::Dot(m, dir), cc = Vector3::Dot(m, m) - r * r;
    if (cc <= 0) return std::nullopt;  // starts inside
    // Solves t*t + 2*b*t + cc = 0, which relies on dir having unit length. Starting 5 before the
    // centre of a unit sphere, b = -5 and cc = 24, so disc = 1 and t = 4.
    float disc = b * b - cc;
    // From outside, a positive b means the ray points away from the centre.
    if (b > 0 || disc < 0) return std::nullopt;
    float t = -b - std::sqrt(disc);
    if (t < 0 || t > maxDistance) return std::nullopt;
    RaycastHit3D hit;
    hit.collider = const_cast<SphereCollider3D*>(this);
    hit.distance = t;
    hit.point = origin + dir * t;
    hit.normal = (hit.point - c).normalized();
    return hit;
}

Vector3 SphereCollider3D::ClosestPoint(Vector3 p) const {
    Vector3 c = worldCenter();
    Vector3 d = p - c;
    float r = worldRadius();
    // A point inside is its own closest point, so its distance is zero.
    if (d.sqrMagnitude() <= r * r) return p;
    return c + d.normalized() * r;
}

void SphereCollider3D::Bounds(Vector3& mn, Vector3& mx) const {
    Vector3 c = worldCenter();
    float r = worldRadius();
    mn = c - Vector3{r, r, r};
    mx = c + Vector3{r, r, r};
}

}  // namespace bw
