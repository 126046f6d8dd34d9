#pragma once
#include "engine/scene/Component.h"

namespace bw {

/// What a press on a 3D collider tagged "Switch" toggles. Switches mounted on parts derive from
/// it; the editor finds it on the hit collider's object or its parents.
class SwitchTarget : public Component {
public:
    /// The player pressed the switch.
    virtual void HitSwitch() = 0;
};

}  // namespace bw
