#pragma once
#include "game/editor/tools/ToolHandler.h"

namespace bw {

/// The move tool: a drag pans the view or pulls the part held, a quick tap opens the part's
/// settings, and a press on a part's press target that names a tool (a torque handle) hands the
/// pointer to that tool until the release.
class MoveTool : public ToolHandler {
public:
    void BeforeHit(ClickController& cc, Collider2D& c) override;
    bool MovesAndHolds() const override { return true; }
};

}  // namespace bw
