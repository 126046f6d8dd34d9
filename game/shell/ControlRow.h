#pragma once
#include "engine/scene/Component.h"

namespace bw {

/// Marks a container whose controls sit side by side, whatever the direction of its window.
class ControlRow : public Component {};

}  // namespace bw
