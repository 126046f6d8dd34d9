#pragma once
#include "engine/physics2d/Joint2D.h"

struct b2DistanceJointDef;

namespace bw {

/// A joint with an anchor on each body: `anchor` in this body's local frame, `connectedAnchor` in
/// the connected body's frame (a world point without one).
class AnchoredJoint2D : public Joint2D {
public:
    Vector2 anchor() const { return anchor_; }
    void SetAnchor(Vector2 a);
    Vector2 connectedAnchor() const { return connectedAnchor_; }
    /// Sets the connected anchor and turns automatic configuration off.
    void SetConnectedAnchor(Vector2 a);
    /// When on, the connected anchor is placed under the anchor whenever the joint is built.
    bool autoConfigureConnectedAnchor() const { return autoConnected_; }
    void SetAutoConfigureConnectedAnchor(bool on);

protected:
    explicit AnchoredJoint2D(bool autoConnected) : autoConnected_(autoConnected) {}
    /// Local anchors for Box2D (own, other), resolving the automatic connected anchor.
    void ResolveAnchors(b2Body* own, b2Body* other, Vector2& ownLocal, Vector2& otherLocal);
    /// A distance-joint definition between the bodies at the resolved anchors, with collision
    /// as set; when `autoDistance`, `distance` becomes the anchors' current separation. Answers
    /// the length to use (never below Box2D's linear slop).
    float DistanceDef(b2DistanceJointDef& d, b2Body* own, b2Body* other, bool autoDistance,
                      float& distance);

private:
    Vector2 anchor_, connectedAnchor_;
    bool autoConnected_;
};

}  // namespace bw
