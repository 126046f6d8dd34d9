#pragma once
#include "engine/scene/Component.h"

namespace bw {

class Collider2D;
class MeshRenderer;
class Part;

/// The spray area of a spray-painter part: whatever enters it with a body is painted with the
/// painter's "Paint Color" (the first point of the setting as red, green and blue, fully opaque).
/// A painter without that colour paints nothing.
class SprayPaint : public Component {
public:
    /// The spray-painter part it belongs to.
    Ref<Part> painter;
    Ref<MeshRenderer> meshRenderer;

    void OnTriggerEnter2D(Collider2D& other) override;
};

}  // namespace bw
