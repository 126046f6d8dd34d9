#pragma once
#include <string>

#include "engine/math/Vector2.h"

namespace bw {

/// One raw input happening, from the window or injected by the automation console. Events queue
/// up between frames and are folded into the frame's state when the frame begins.
struct InputEvent {
    enum class Kind {
        PointerMove,     ///< position
        ButtonDown,      ///< code = mouse button (0 left, 1 right, 2 middle), position
        ButtonUp,        ///< code = mouse button, position
        Wheel,           ///< value = notches, positive away from the player
        Key,             ///< key (lower-case name), down
        FingerDown,      ///< code = finger id, position
        FingerMove,      ///< code = finger id, position
        FingerUp,        ///< code = finger id, position
        FingerCancel,    ///< code = finger id
        ControllerAxis,  ///< code = 0 horizontal, 1 vertical (up positive), value in -1..1
    };
    InputEvent(Kind k = Kind::PointerMove, int c = 0, Vector2 p = {})
        : kind(k), code(c), position(p) {}

    Kind kind = Kind::PointerMove;
    int code = 0;
    Vector2 position;
    float value = 0;
    bool down = false;
    std::string key;
};

}  // namespace bw
