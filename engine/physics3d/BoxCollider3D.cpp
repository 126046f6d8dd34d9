/*
 * Answers ray, nearest-point and bounds queries for a rotated box. Each query gets the world
 * centre and half extents from WorldBox. Raycast and ClosestPoint then work in the box's unrotated
 * frame, where the faces are axis-aligned, and rotate the result back.
 */
#include "engine/physics3d/BoxCollider3D.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Object.h"

namespace bw {

void BoxCollider3D::WorldBox(Vector3& c, Vector3& half) const {
    c = transform().TransformPoint(center);
    Vector3 s = transform().lossyScale();
    // Absolute values keep the half extents from going negative under a mirrored scale, which
    // would reverse the clamp ranges in ClosestPoint.
    half = {std::fabs(size.x * s.x) * 0.5f, std::fabs(size.y * s.y) * 0.5f, std::fabs(size.z * s.z) * 0.5f};
}

std::optional<RaycastHit3D> BoxCollider3D::Raycast(Vector3 origin, Vector3 dir, float maxDistance) const {
    Vector3 c, h;
    WorldBox(c, h);
    Quaternion q = transform().rotation();
    Quaternion qi = q.inverse();
    // Only rotation and translation are undone, not scale, so distances along the ray stay world
    // distances.
    Vector3 o = qi * (origin - c), d = qi * dir;
    float tmin = -1e30f, tmax = 1e30f;
    int axis = -1;
    float sign = 0;
    const float ov[3] = {o.x, o.y, o.z}, dv[3] = {d.x, d.y, d.z}, hv[3] = {h.x, h.y, h.z};
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to this pair of faces would divide by nearly 0; it either misses outright
        // or is not limited by this axis.
        if (std::fabs(dv[i]) < 1e-12f) {
            if (ov[i] < -hv[i] || ov[i] > hv[i]) return std::nullopt;
            continue;
        }
        float t1 = (-hv[i] - ov[i]) / dv[i], t2 = (hv[i] - ov[i]) / dv[i];
        // Sign of the face the ray enters. With half extent 1, origin 5 and direction -1, t1 = 6
        // and t2 = 4; the swap makes 4 the entry, through the positive face.
        float s = -1;
        if (t1 > t2) {
            std::swap(t1, t2);
            s = 1;
        }
        if (t1 > tmin) {
            tmin = t1;
            axis = i;
            sign = s;
        }
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return std::nullopt;
    }
    // A negative entry distance means the ray starts inside the box or the box lies behind it.
    if (axis < 0 || tmin < 0 || tmin > maxDistance) return std::nullopt;
    Vector3 n;
    (axis == 0 ? n.x : axis == 1 ? n.y : n.z) = sign;
    RaycastHit3D hit;
    hit.collider = const_cast<BoxCollider3D*>(this);
    hit.distance = tmin;
    hit.point = origin + dir * tmin;
    hit.normal = q * n;
    return hit;
}

Vector3 BoxCollider3D::ClosestPoint(Vector3 p) const {
    Vector3 c, h;
    WorldBox(c, h);
    Quaternion q = transform().rotation();
    Vector3 l = q.inverse() * (p - c);
    l = {std::clamp(l.x, -h.x, h.x), std::clamp(l.y, -h.y, h.y), std::clamp(l.z, -h.z, h.z)};
    return c + q * l;
}

void BoxCollider3D::Bounds(Vector3& mn, Vector3& mx) const {
    Vector3 c, h;
    WorldBox(c, h);
    Quaternion q = transform().rotation();
    Vector3 ax = q * Vector3{h.x, 0, 0}, ay = q * Vector3{0, h.y, 0}, az = q * Vector3{0, 0, h.z};
    // Adding the absolute parts of the three rotated half axes gives the tightest world box: a
    // unit half extent square turned by 45 degrees reaches √2.
    Vector3 e{std::fabs(ax.x) + std::fabs(ay.x) + std::fabs(az.x), std::fabs(ax.y) + std::fabs(ay.y) + std::fabs(az.y),
              std::fabs(ax.z) + std::fabs(ay.z) + std::fabs(az.z)};
    mn = c - e;
    mx = c + e;
}

}  // namespace bw
