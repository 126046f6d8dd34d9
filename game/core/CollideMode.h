#pragma once
#include <cstdint>

namespace bw {

/// How a part held in the editor meets others: pushes them, passes through, or stays put.
enum class CollideMode : int32_t { Push = 0, Overlap = 1, Fixed = 2 };

}  // namespace bw
