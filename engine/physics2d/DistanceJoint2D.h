#pragma once
#include "engine/physics2d/AnchoredJoint2D.h"

namespace bw {

/// Keeps the anchors `distance` apart: fixed (pushes and pulls, a bar) or, with
/// `maxDistanceOnly`, at most that far (a rope that may go slack).
class DistanceJoint2D : public AnchoredJoint2D {
public:
    DistanceJoint2D() : AnchoredJoint2D(false) {}
    float distance() const { return distance_; }
    /// World units; also turns automatic distance off.
    void SetDistance(float d);
    /// When on, the distance becomes the anchors' distance whenever the joint is built.
    bool autoConfigureDistance() const { return autoDistance_; }
    void SetAutoConfigureDistance(bool on);
    bool maxDistanceOnly() const { return maxOnly_; }
    void SetMaxDistanceOnly(bool on);

protected:
    b2Joint* Create(b2World& w, b2Body* own, b2Body* other) override;

private:
    float distance_ = 1;
    bool autoDistance_ = true;
    bool maxOnly_ = false;
};

}  // namespace bw
