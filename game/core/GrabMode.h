#pragma once
#include <cstdint>

namespace bw {

/// What the drag tool may do with a held part: move and turn, only move, or only turn.
enum class GrabMode : int32_t { Free = 0, NoRotation = 1, OnlyRotation = 2 };

}  // namespace bw
