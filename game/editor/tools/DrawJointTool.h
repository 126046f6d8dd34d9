#pragma once
#include "game/editor/tools/ToolHandler.h"

namespace bw {

/// The joint tool: a press on two or more parts joins them (screw or wheel; the centred wheel at
/// the part's centre); a press on a joint while the world is paused opens its panel.
class DrawJointTool : public ToolHandler {
public:
    /// Told when a press finds fewer than two parts to join.
    static constexpr const char* kNeedsTwoParts =
        "A joint needs two parts: move one over the other, then tap where they overlap";
    Vector3 Aim(ClickController& cc, Vector3 P) override;
    bool AfterHit(ClickController& cc, Collider2D& c) override;
    bool OnQueried(ClickController& cc, const PointQuery& q, Vector3 P, bool pressed) override;
};

}  // namespace bw
