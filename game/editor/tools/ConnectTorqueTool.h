#pragma once
#include "game/editor/tools/ToolHandler.h"

namespace bw {

/// The belt drawn from an engine's torque handle: its far end follows the pointer up to the belt's
/// length and the part under it becomes the driven one.
class ConnectTorqueTool : public ToolHandler {
public:
    bool OnQueried(ClickController& cc, const PointQuery& q, Vector3 P, bool pressed) override;
    bool QueriesWhileDragging() const override { return true; }
};

}  // namespace bw
