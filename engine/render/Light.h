#pragma once
#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace bw {

/// A point light at its object's position: brightens lit materials within `range`, fading to
/// nothing at the edge. The renderer uses up to `Renderer::kMaxLights` of them per frame.
class Light : public Component {
public:
    Color color = Color::white();
    float intensity = 1;
    float range = 10;  ///< world units
};

}  // namespace bw
