#pragma once
#include "engine/math/Vector3.h"

namespace bw {

/// A rotation as a unit quaternion. Euler angles are in degrees, applied z, then x, then y.
struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion identity() { return {}; }
    /// Rotation of `degrees` about `axis` (any length).
    static Quaternion AngleAxis(float degrees, Vector3 axis);
    /// Rotation from Euler angles in degrees (z first, then x, then y).
    static Quaternion Euler(float xDeg, float yDeg, float zDeg);
    static Quaternion Euler(Vector3 e) { return Euler(e.x, e.y, e.z); }
    /// Rotation that turns +z towards `forward` with +y as close to `up` as possible.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::up());
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    static float Angle(Quaternion a, Quaternion b);

    Quaternion operator*(Quaternion o) const;
    Vector3 operator*(Vector3 v) const;
    Quaternion inverse() const { return {-x, -y, -z, w}; }
    Quaternion normalized() const;
    /// Euler angles in degrees, each in [0, 360).
    Vector3 eulerAngles() const;
    bool operator==(const Quaternion&) const = default;
};

}  // namespace bw
