#pragma once
#include <memory>
#include <string>

#include "engine/math/Color.h"

namespace bw {

/// A saved RGBA colour of 32-bit floats in 0..1; a reference record shared by pointer.
class SerializableColor {
public:
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 0;

    SerializableColor() = default;
    /// A record holding (rR, rG, rB, rA).
    SerializableColor(float rR, float rG, float rB, float rA) : r(rR), g(rG), b(rB), a(rA) {}
    /// A new record of an engine colour.
    static std::shared_ptr<SerializableColor> From(Color c);
    /// "r, g, b, a" with the shortest float texts and nothing around them.
    std::string ToString() const;
    /// A new record with the same channels.
    std::shared_ptr<SerializableColor> MakeCopy() const;
    /// The plain sum r + g + b + a; not greater than 0 means "no colour" to painting.
    float Magnitude() const { return r + g + b + a; }
    /// The engine's colour.
    Color ToColor() const { return {r, g, b, a}; }
    operator Color() const { return ToColor(); }
};

}  // namespace bw
