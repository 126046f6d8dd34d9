#pragma once
#include <cstdint>

namespace bw {

/// Whether the world simulates. `Any` marks windows that are shown in either state.
enum class PlayState : int32_t { Play = 0, Pause = 1, Any = 2 };

}  // namespace bw
