/*
 * Makes new shared colour records from a Color or an existing record, and formats one as text.
 */
#include "game/records/SerializableColor.h"

#include "game/records/FloatText.h"

namespace bw {

std::shared_ptr<SerializableColor> SerializableColor::From(Color c) {
    return std::make_shared<SerializableColor>(c.r, c.g, c.b, c.a);
}

std::string SerializableColor::ToString() const {
    // Channels 1, 0.5, 0 and 1 give "1, 0.5, 0, 1".
    return FloatText(r) + ", " + FloatText(g) + ", " + FloatText(b) + ", " + FloatText(a);
}

std::shared_ptr<SerializableColor> SerializableColor::MakeCopy() const {
    return std::make_shared<SerializableColor>(r, g, b, a);
}

}  // namespace bw
