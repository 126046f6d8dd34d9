#pragma once
#include <cstdint>

namespace bw {

/// Kind of a joint record. Values are part of the file format.
enum class NewJointType : int32_t { Screw = 0, Rope = 1, Wheel = 2, CenteredWheel = 3 };

}  // namespace bw
