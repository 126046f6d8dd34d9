#pragma once
#include "engine/scene/Object.h"
#include "game/parts/common/PressTarget.h"

namespace bw {

/// A switch mounted on a part: a press on its collider tagged "Switch" toggles it, whether the
/// press comes through the 3D ray or the 2D point query.
class SwitchTarget : public PressTarget {
public:
    /// The player pressed the switch.
    virtual void HitSwitch() = 0;

    bool TakesPressOn(const Object& hit) const override { return hit.tag == "Switch"; }
    void Pressed() final { HitSwitch(); }
};

}  // namespace bw
