/*
 * Keeps the two anchors of a joint and turns them into Box2D's local points when the joint is
 * built. The setters store the value and mark the joint dirty; DistanceDef relies on
 * ResolveAnchors before it measures or fills in anything.
 */
#include "engine/physics2d/AnchoredJoint2D.h"

#include <algorithm>

#include <box2d/box2d.h>

#include "engine/physics2d/B2Convert.h"
#include "engine/platform/Log.h"
#include "engine/scene/Object.h"

namespace bw {

void AnchoredJoint2D::SetAnchor(Vector2 a) {
    if (!a.isFinite()) return Log::Line(object()->name + ": joint anchor must be finite; ignored");
    anchor_ = a;
    MarkDirty();
}

void AnchoredJoint2D::SetConnectedAnchor(Vector2 a) {
    if (!a.isFinite()) return Log::Line(object()->name + ": joint anchor must be finite; ignored");
    connectedAnchor_ = a;
    autoConnected_ = false;
    MarkDirty();
}

void AnchoredJoint2D::SetAutoConfigureConnectedAnchor(bool on) {
    autoConnected_ = on;
    MarkDirty();
}

void AnchoredJoint2D::ResolveAnchors(b2Body* own, b2Body* other, Vector2& ownLocal,
                                     Vector2& otherLocal) {
    ownLocal = anchor_;
    // Overwrites the stored value, so connectedAnchor() reports the resolved point afterwards.
    // With unrotated bodies at (2, 0) and (5, 0), anchor (1, 0) is world (3, 0) and becomes (-2,
    // 0) on the other body.
    if (autoConnected_)
        connectedAnchor_ = b2c::From(other->GetLocalPoint(own->GetWorldPoint(b2c::To(anchor_))));
    otherLocal = connectedAnchor_;
}

float AnchoredJoint2D::DistanceDef(b2DistanceJointDef& d, b2Body* own, b2Body* other,
                                   bool autoDistance, float& distance) {
    d.bodyA = own;
    d.bodyB = other;
    Vector2 a, b;
    ResolveAnchors(own, other, a, b);
    d.localAnchorA = b2c::To(a);
    d.localAnchorB = b2c::To(b);
    if (autoDistance)
        distance = b2Distance(own->GetWorldPoint(d.localAnchorA), other->GetWorldPoint(d.localAnchorB));
    d.collideConnected = enableCollision();
    // Only the returned length is raised to the slop; distance keeps the measured or configured
    // value.
    return std::max(distance, b2_linearSlop);
}

}  // namespace bw
