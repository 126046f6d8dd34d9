#pragma once
#include <array>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace bw {

/// A column-major 4×4 matrix (OpenGL layout): m[col * 4 + row].
struct Matrix4x4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Matrix4x4 identity() { return {}; }
    static Matrix4x4 TRS(Vector3 t, Quaternion r, Vector3 s);
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
    /// Perspective projection; `fovYDeg` is the vertical field of view in degrees.
    static Matrix4x4 Perspective(float fovYDeg, float aspect, float zNear, float zFar);
    /// Element-wise interpolation, what a projection blend needs.
    static Matrix4x4 Lerp(const Matrix4x4& a, const Matrix4x4& b, float t);

    float& at(int row, int col) { return m[col * 4 + row]; }
    float at(int row, int col) const { return m[col * 4 + row]; }
    Matrix4x4 operator*(const Matrix4x4& o) const;
    Vector3 MultiplyPoint(Vector3 p) const;   ///< with perspective divide
    Vector3 MultiplyPoint3x4(Vector3 p) const;
    Vector3 MultiplyVector(Vector3 v) const;
    Matrix4x4 inverse() const;
    bool operator==(const Matrix4x4&) const = default;
};

}  // namespace bw
