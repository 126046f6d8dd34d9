/*
 * Makes three-component records from engine vectors or other records, and prints them; a copy
 * shares no storage with its source, so either can change alone.
 */
#include "game/records/SerializableVector3.h"

#include "game/records/FloatText.h"

namespace bw {

std::shared_ptr<SerializableVector3> SerializableVector3::From(Vector3 v) {
    return std::make_shared<SerializableVector3>(v.x, v.y, v.z);
}

std::string SerializableVector3::ToString() const {
    return "[" + FloatText(x) + ", " + FloatText(y) + ", " + FloatText(z) + "]";
}

std::shared_ptr<SerializableVector3> SerializableVector3::MakeCopy() const {
    return std::make_shared<SerializableVector3>(x, y, z);
}

}  // namespace bw
