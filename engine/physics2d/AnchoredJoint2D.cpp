#include "engine/physics2d/AnchoredJoint2D.h"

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
    if (autoConnected_)
        connectedAnchor_ = b2c::From(other->GetLocalPoint(own->GetWorldPoint(b2c::To(anchor_))));
    otherLocal = connectedAnchor_;
}

}  // namespace bw
