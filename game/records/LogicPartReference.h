#pragma once
#include <cstdint>
#include <memory>

#include "game/records/SerializableVector2.h"

namespace bw {

/// A part shown in the logic editor, by identifier, with its box position (0..1).
class LogicPartReference {
public:
    int32_t PartId = 0;
    std::shared_ptr<SerializableVector2> AnchoredPosition;

    /// A copy that shares its AnchoredPosition record with this one.
    std::shared_ptr<LogicPartReference> MakeCopy() const {
        return std::make_shared<LogicPartReference>(*this);
    }
};

}  // namespace bw
