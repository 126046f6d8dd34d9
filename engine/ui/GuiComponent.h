#pragma once
#include "engine/scene/Component.h"

namespace bw {

/// A component that draws interface controls. The window calls `OnGUI` of every active one once
/// per frame inside the interface frame, ordered by `guiOrder` (then creation order). Panel logic
/// stays in plain classes; `OnGUI` only draws them and forwards presses.
class GuiComponent : public Component {
public:
    /// Lower draws first (further back).
    int guiOrder = 0;
    virtual void OnGUI() {}
};

}  // namespace bw
