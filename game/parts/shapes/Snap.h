#pragma once
#include "engine/scene/Component.h"

namespace bw {

class Collider2D;
class Part;
class Rigidbody2D;

/// A snap point on a part: when a part held by the drag tool brings one of its snap points onto
/// another part's, the drag ends and the held part drops into place, turned to match, the two
/// points on top of each other. Sits on a child object with a small trigger collider.
class Snap : public Component {
public:
    /// The body it belongs to: the nearest among its parents, found when it starts.
    Ref<Rigidbody2D> ourBody;
    /// The point's direction on its part, degrees.
    float direction = 0;

    /// The angle to snap to for `f` degrees: `f` itself.
    static float GetClosestAngle(float f) { return f; }

    void Start() override;
    void OnTriggerEnter2D(Collider2D& other) override;

    /// The part of the snap point's body (on the body's object or its parents), or null.
    Part* OwnPart() const;
};

}  // namespace bw
