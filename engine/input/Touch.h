#pragma once
#include "engine/math/Vector2.h"

namespace bw {

/// Where a touch is in its life during one frame.
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// One finger on the screen as seen in one frame, in screen pixels (origin lower left, y up).
struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;  ///< movement since the previous frame (zero in the frame it began)
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace bw
