#pragma once
#include <cstdint>
#include <memory>

#include "game/records/SerializableVector2.h"

namespace bw {

/// An AND (Type 0) or OR (Type 1) gate of the logic graph with its box position and output.
class LogicAndOrReference {
public:
    int32_t LogicId = 0;  ///< gate identifier (kind digit 5)
    std::shared_ptr<SerializableVector2> AnchoredPosition;
    int32_t Type = 0;
    bool IsOn = true;

    /// A copy that shares its AnchoredPosition record with this one.
    std::shared_ptr<LogicAndOrReference> MakeCopy() const {
        return std::make_shared<LogicAndOrReference>(*this);
    }
};

}  // namespace bw
