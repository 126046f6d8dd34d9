#pragma once
#include <memory>
#include <string>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace bw {

/// A saved three-component vector of 32-bit floats; a reference record shared by pointer.
class SerializableVector3 {
public:
    float x = 0;
    float y = 0;
    float z = 0;

    SerializableVector3() = default;
    /// A record holding (rX, rY, rZ).
    SerializableVector3(float rX, float rY, float rZ) : x(rX), y(rY), z(rZ) {}
    /// A new record of an engine vector.
    static std::shared_ptr<SerializableVector3> From(Vector3 v);
    /// "[x, y, z]" with the shortest float texts.
    std::string ToString() const;
    /// A new record with the same x, y and z.
    std::shared_ptr<SerializableVector3> MakeCopy() const;
    /// The engine's vector (x, y, z).
    Vector3 ToVector3() const { return {x, y, z}; }
    operator Vector3() const { return ToVector3(); }
    /// The engine's two-component vector (x, y).
    Vector2 ToVector2() const { return {x, y}; }
};

}  // namespace bw
