#pragma once
#include "game/editor/tools/ToolHandler.h"

namespace bw {

/// The erase tool: every part and rope under the pointer goes, at the press and along the drag.
class EraseTool : public ToolHandler {
public:
    void BeforeHit(ClickController& cc, Collider2D& c) override;
    void OnSolid(ClickController& cc, Collider2D& c, Part* part) override;
    /// Also ends every rope whose cord passes under the pointer (cords have no collider).
    bool OnQueried(ClickController& cc, const PointQuery& q, Vector3 P, bool pressed) override;
    bool QueriesWhileDragging() const override { return true; }
};

}  // namespace bw
