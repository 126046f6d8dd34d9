#pragma once
#include <cstdint>

namespace bw {

/// Kind of a rope. Values are part of the file format.
enum class RopeType : int32_t { Rope = 0, Chain = 1, Elastic = 2, Bar = 3, Spring = 4 };

}  // namespace bw
