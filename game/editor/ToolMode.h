#pragma once
#include <cstdint>

namespace bw {

/// What the primary pointer does in the world; held by the tool bar, not saved.
enum class ToolMode : int32_t {
    MoveCamera = 0,
    Erase = 1,
    Paint = 2,
    Select = 3,
    DrawRope = 4,
    DrawJoint = 5,
    DrawPolygon = 6,
    DrawSquare = 7,
    DrawCircle = 8,
    ConnectTorque = 9,
    ConnectSignal = 10,
    ConnectMotorSignal = 11,
    ConnectFuelLine = 12,
    Explode = 13,
};

/// The mode's name as the automation console and the log show it ("MoveCamera").
const char* ToolModeName(ToolMode m);

}  // namespace bw
