#pragma once
#include <memory>

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "game/records/RopeData.h"
#include "game/records/RopeType.h"

namespace bw {

class Part;
class Rigidbody2D;

/// A rope being drawn: its record with the first knot tied and the second following the pointer
/// until it is tied to another part. Sits on the rope object and draws the loose cord.
class RopeKnots : public Component {
public:
    std::shared_ptr<RopeData> data;
    Ref<Rigidbody2D> bodyA, bodyB;

    /// A new record of kind `type` (fresh rope identifier) with its first knot at world point
    /// `p` on `body` of `part`.
    void SetKnot1(RopeType type, Part& part, Rigidbody2D& body, Vector3 p);
    /// Ties the second knot at `p` on `body` of `part` (its record gets the length between the
    /// knots); with no body the loose end only moves to `p`.
    void SetKnot2(Part* part, Rigidbody2D* body, Vector3 p);
    /// The bodies the rope is tied to so far.
    bool Holds(const Rigidbody2D* body) const {
        return body && (bodyA.get() == body || bodyB.get() == body);
    }

    void LateUpdate() override;
};

}  // namespace bw
