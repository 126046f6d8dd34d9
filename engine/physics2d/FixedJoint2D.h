#pragma once
#include "engine/physics2d/AnchoredJoint2D.h"

namespace bw {

/// Holds the body at its pose relative to the connected body (or the world). Frequency 0 is
/// rigid; above 0 the hold is a spring of that frequency (Hz) and damping ratio.
class FixedJoint2D : public AnchoredJoint2D {
public:
    FixedJoint2D() : AnchoredJoint2D(true) {}
    float frequency() const { return frequency_; }
    void SetFrequency(float hz);
    float dampingRatio() const { return dampingRatio_; }
    void SetDampingRatio(float r);
    void PreStep() override;

protected:
    b2Joint* Create(b2World& w, b2Body* own, b2Body* other) override;

private:
    float frequency_ = 0, dampingRatio_ = 0;
};

}  // namespace bw
