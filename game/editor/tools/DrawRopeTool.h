#pragma once
#include "game/editor/tools/ToolHandler.h"

namespace bw {

/// The rope tool: the press ties the first knot to the part under it, the drag carries the loose
/// end, and reaching a second part ties the rope there.
class DrawRopeTool : public ToolHandler {
public:
    bool OnQueried(ClickController& cc, const PointQuery& q, Vector3 P, bool pressed) override;
    bool QueriesWhileDragging() const override { return true; }
};

}  // namespace bw
