#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace bw {

class Camera;
class LineRenderer;

/// Keeps the water's surface line the same few pixels wide at every zoom: a width in world
/// units would cover a close view with a band and vanish from a far one.
class WaterLine : public Component {
public:
    /// How wide the line is drawn, screen pixels.
    float pixels = 2.5f;
    Ref<LineRenderer> line;

    /// The world width that `pixels` covers through `camera` at world depth `z`: half-heights
    /// of the flat view, or of the perspective view's frustum at that depth.
    static float WorldWidth(const Camera& camera, float z, float pixels);

    void LateUpdate() override;
};

}  // namespace bw
