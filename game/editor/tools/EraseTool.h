#pragma once
#include "game/editor/tools/ToolHandler.h"

namespace bw {

/// The erase tool: every part and rope under the pointer goes, at the press and along the drag.
class EraseTool : public ToolHandler {
public:
    void BeforeHit(ClickController& cc, Collider2D& c) override;
    void OnSolid(ClickController& cc, Collider2D& c, Part* part) override;
    bool OnQueried(ClickController&, const PointQuery&, Vector3, bool) override { return true; }
    bool QueriesWhileDragging() const override { return true; }
};

}  // namespace bw
