#pragma once
#include <cstdint>

namespace bw {

/// How a drawn shape gets its outline; fixed per template. `Triangle` has no tool and builds no
/// outline or collider.
enum class DrawMode : int32_t { Polygon = 0, Square = 1, Triangle = 2, Circle = 3 };

/// The mode's name as the automation console shows it ("Polygon").
const char* DrawModeName(DrawMode m);

}  // namespace bw
