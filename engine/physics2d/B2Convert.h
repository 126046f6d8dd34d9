#pragma once
#include <box2d/box2d.h>

#include <algorithm>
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
/// A pure rotation about z from its cosine and sine (half-angle formulas, no trigonometry).
inline Quaternion ZRotation(float c, float s) {
    float w = std::sqrt(std::max(0.f, (1 + c) * 0.5f));
    if (w < 1e-4f) return {0, 0, 1, 0};
    return {0, 0, s / (2 * w), w};
}

}  // namespace bw::b2c
