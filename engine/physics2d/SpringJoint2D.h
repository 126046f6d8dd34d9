#pragma once
#include "engine/physics2d/AnchoredJoint2D.h"

namespace bw {

/// A spring between the anchors with rest length `distance`, oscillating at `frequency` Hz with
/// `dampingRatio` (0: undamped). Frequency 0 makes it rigid.
class SpringJoint2D : public AnchoredJoint2D {
public:
    SpringJoint2D() : AnchoredJoint2D(false) {}
    float distance() const { return distance_; }
    void SetDistance(float d);
    bool autoConfigureDistance() const { return autoDistance_; }
    void SetAutoConfigureDistance(bool on);
    float frequency() const { return frequency_; }
    void SetFrequency(float hz);
    float dampingRatio() const { return dampingRatio_; }
    void SetDampingRatio(float r);
    void PreStep() override;

protected:
    b2Joint* Create(b2World& w, b2Body* own, b2Body* other) override;

private:
    float distance_ = 1;
    bool autoDistance_ = true;
    float frequency_ = 1, dampingRatio_ = 0;
};

}  // namespace bw
