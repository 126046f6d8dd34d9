#pragma once
#include "game/editor/tools/ToolHandler.h"

namespace bw {

/// The paint tool: every part under the pointer takes the bar's paint colour, at the press and
/// along the drag.
class PaintTool : public ToolHandler {
public:
    void OnSolid(ClickController& cc, Collider2D& c, Part* part) override;
    bool OnQueried(ClickController&, const PointQuery&, Vector3, bool) override { return true; }
    bool QueriesWhileDragging() const override { return true; }
};

}  // namespace bw
