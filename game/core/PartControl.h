#pragma once
#include <memory>

#include "engine/scene/Component.h"
#include "game/shell/PlayState.h"

namespace bw {

class Part;
class PartSetting;

/// An on-screen control (button, toggle, slider, joystick) bound to one setting of a part. The
/// controls themselves derive from it; the part only needs to find, retime and remove them.
class PartControl : public Component {
public:
    /// The part and the very setting object the control writes.
    Ref<Part> part;
    std::shared_ptr<PartSetting> setting;
    /// Follows the world's play state (shown while playing, editable while paused).
    virtual void SetPlayState(PlayState /*state*/) {}
};

}  // namespace bw
