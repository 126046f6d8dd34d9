#pragma once
#include <box2d/box2d.h>

#include <cmath>
#include <numbers>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"

// Conversions between our types and Box2D's; only the physics sources include this.
namespace bw::b2c {

inline constexpr float kDegToRad = std::numbers::pi_v<float> / 180.f;
inline constexpr float kRadToDeg = 180.f / std::numbers::pi_v<float>;

inline b2Vec2 To(Vector2 v) { return {v.x, v.y}; }
inline Vector2 From(const b2Vec2& v) { return {v.x, v.y}; }
inline bool Finite(float f) { return std::isfinite(f); }
/// Angle about z of a rotation, in radians: where it turns the x axis.
inline float ZAngle(const Quaternion& q) {
    Vector3 x = q * Vector3::right();
    return std::atan2(x.y, x.x);
}
/// A pure rotation about z.
inline Quaternion ZRotation(float rad) {
    return {0, 0, std::sin(rad * 0.5f), std::cos(rad * 0.5f)};
}

}  // namespace bw::b2c
