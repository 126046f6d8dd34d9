/*
 * Converts between engine vectors and shared records; From and MakeCopy each allocate a new
 * record, so changing one leaves the other alone.
 */
#include "game/records/SerializableVector2.h"

#include <cmath>

#include "game/records/FloatText.h"

namespace bw {

std::shared_ptr<SerializableVector2> SerializableVector2::From(Vector2 v) {
    return std::make_shared<SerializableVector2>(v.x, v.y);
}

std::string SerializableVector2::ToString() const {
    return "[" + FloatText(x) + ", " + FloatText(y) + "]";
}

std::shared_ptr<SerializableVector2> SerializableVector2::MakeCopy() const {
    return std::make_shared<SerializableVector2>(x, y);
}

// For (3, 4) this is sqrt(9 + 16) = 5.
float SerializableVector2::Magnitude() const { return std::sqrt(x * x + y * y); }

}  // namespace bw
