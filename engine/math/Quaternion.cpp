/*
 * Creates rotations from an axis, Euler angles or a view direction, combines and blends them, and
 * reads angles back. In a product the right-hand rotation acts first, which is how Euler gets its
 * z, x, y order and what eulerAngles undoes. Rotating a vector, Slerp and Angle expect unit
 * quaternions, and products don't renormalise, so long chains of them can drift until normalized
 * is called.
 */
#include "engine/math/Quaternion.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace bw {

namespace {
constexpr float kDeg2Rad = std::numbers::pi_v<float> / 180.f;
constexpr float kRad2Deg = 180.f / std::numbers::pi_v<float>;

float Wrap360(float deg) {
    float r = std::fmod(deg, 360.f);
    if (r < 0) r += 360.f;
    // Adding 360 to a tiny negative such as -1e-9 rounds to exactly 360, which must become 0.
    if (r >= 360.f) r -= 360.f;
    return r;
}
}  // namespace

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    Vector3 n = axis.normalized();
    if (n.sqrMagnitude() == 0) return {};
    // Quaternions hold half the angle: 90 degrees about z gives z and w of about 0.707 each.
    float h = degrees * kDeg2Rad * 0.5f;
    float s = std::sin(h);
    return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
    // Applied to a vector: z first, then x, then y, so q = qy * qx * qz.
    return AngleAxis(yDeg, {0, 1, 0}) * AngleAxis(xDeg, {1, 0, 0}) * AngleAxis(zDeg, {0, 0, 1});
}

Quaternion Quaternion::operator*(Quaternion o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

// Expands q * v * inverse(q) into two cross products; holds for unit length only.
Vector3 Quaternion::operator*(Vector3 v) const {
    Vector3 u{x, y, z};
    Vector3 t = Vector3::Cross(u, v) * 2.f;
    return v + t * w + Vector3::Cross(u, t);
}

Quaternion Quaternion::normalized() const {
    float m = std::sqrt(x * x + y * y + z * z + w * w);
    if (m < 1e-12f) return {};
    return {x / m, y / m, z / m, w / m};
}

Vector3 Quaternion::eulerAngles() const {
    // Inverse of Euler(): R = Ry * Rx * Rz.
    float sx = 2.f * (w * x - y * z);
    // Rounding can push this just past 1, where asin returns NaN.
    sx = std::clamp(sx, -1.f, 1.f);
    float ax, ay, az;
    // Reached within about 0.26 degrees of straight up or down, where y and z turn about the same
    // line and only their combination is known. Euler(90, 50, 20) reads back as (90, 30, 0): the
    // same rotation, other numbers.
    if (std::fabs(sx) > 0.99999f) {
        ax = std::copysign(90.f, sx);
        az = 0;
        // Gimbal lock: fold the remaining rotation into y.
        ay = std::atan2(-2.f * (x * z - w * y), 1.f - 2.f * (y * y + z * z)) * kRad2Deg;
    } else {
        ax = std::asin(sx) * kRad2Deg;
        ay = std::atan2(2.f * (x * z + w * y), 1.f - 2.f * (x * x + y * y)) * kRad2Deg;
        az = std::atan2(2.f * (x * y + w * z), 1.f - 2.f * (x * x + z * z)) * kRad2Deg;
    }
    return {Wrap360(ax), Wrap360(ay), Wrap360(az)};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    Vector3 f = forward.normalized();
    if (f.sqrMagnitude() == 0) return {};
    Vector3 r = Vector3::Cross(up, f).normalized();
    // `up` is parallel to `forward`, so any sideways axis will do; x is tried first, then z in
    // case `forward` runs along x.
    if (r.sqrMagnitude() == 0) r = Vector3::Cross({1, 0, 0}, f).normalized();
    if (r.sqrMagnitude() == 0) r = Vector3::Cross({0, 0, 1}, f).normalized();
    Vector3 u = Vector3::Cross(f, r);
    // Rotation matrix with columns r, u, f to quaternion.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float tr = m00 + m11 + m22;
    Quaternion q;
    // The branches pick a component that is safely far from zero, and s is four times it, so the
    // divisions stay accurate. For identity tr = 3, s = 4 and w = 1.
    if (tr > 0) {
        float s = std::sqrt(tr + 1.f) * 2.f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.f + m00 - m11 - m22) * 2.f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.f + m11 - m00 - m22) * 2.f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.f + m22 - m00 - m11) * 2.f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.normalized();
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    float d = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // q and -q are the same rotation; flipping one makes the blend take the shorter way round.
    if (d < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // Here sin(th) nears zero and would spoil the weights, so a straight blend is renormalised
    // instead. This also keeps a d rounded above 1 away from acos.
    if (d > 0.9995f) {
        Quaternion r{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                     a.w + (b.w - a.w) * t};
        return r.normalized();
    }
    float th = std::acos(d);
    float s = std::sin(th);
    float wa = std::sin((1 - t) * th) / s, wb = std::sin(t * th) / s;
    return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // The absolute value makes q and -q compare as 0 degrees apart.
    float d = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
    return 2.f * std::acos(std::min(d, 1.f)) * kRad2Deg;
}

}  // namespace bw
