#pragma once
#include <memory>
#include <string>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace bw {

/// A saved two-component vector of 32-bit floats; a reference record shared by pointer.
class SerializableVector2 {
public:
    float x = 0;
    float y = 0;

    SerializableVector2() = default;
    /// A record holding (rX, rY).
    SerializableVector2(float rX, float rY) : x(rX), y(rY) {}
    /// A new record of an engine vector.
    static std::shared_ptr<SerializableVector2> From(Vector2 v);
    /// "[x, y]" with the shortest float texts.
    std::string ToString() const;
    /// A new record with the same x and y.
    std::shared_ptr<SerializableVector2> MakeCopy() const;
    /// Euclidean length sqrt(x² + y²).
    float Magnitude() const;
    /// The engine's vector (x, y).
    Vector2 ToVector2() const { return {x, y}; }
    operator Vector2() const { return ToVector2(); }
    /// The engine's three-component vector (x, y, 0).
    Vector3 AsVector3() const { return {x, y, 0}; }
};

}  // namespace bw
