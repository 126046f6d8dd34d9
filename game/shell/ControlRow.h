#pragma once
#include "engine/scene/Component.h"

namespace bw {

/// Marks a container whose controls sit side by side, whatever the direction of its window.
class ControlRow : public Component {
public:
    /// Sits on the line of the control before it rather than under it, so that showing or
    /// hiding the row moves nothing else in its window.
    bool besidePrevious = false;
};

}  // namespace bw
