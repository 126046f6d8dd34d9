#pragma once
#include <cstdint>

namespace bw {

/// Which ends a logic connection joins. Values are part of the file format.
enum class LogicConnectionType : int32_t {
    PartToPart = 0,
    PartToAndOr = 1,
    AndOrToPart = 2,
    AndOrToAndOr = 3,
};

}  // namespace bw
