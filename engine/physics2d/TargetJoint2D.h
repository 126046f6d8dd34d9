#pragma once
#include "engine/physics2d/Joint2D.h"

namespace bw {

/// Pulls a point of the body (`anchor`, local) towards a world `target` with a spring of
/// `frequency` Hz and `dampingRatio`, using at most `maxForce` newtons. Dragging uses it.
class TargetJoint2D : public Joint2D {
public:
    Vector2 anchor() const { return anchor_; }
    void SetAnchor(Vector2 a);
    Vector2 target() const { return target_; }
    /// World point; takes effect at once and wakes the body.
    void SetTarget(Vector2 t);
    /// When on, the target starts at the anchor's world position when the joint is built.
    bool autoConfigureTarget() const { return autoTarget_; }
    void SetAutoConfigureTarget(bool on);
    float maxForce() const { return maxForce_; }
    void SetMaxForce(float f);
    float frequency() const { return frequency_; }
    void SetFrequency(float hz);
    float dampingRatio() const { return dampingRatio_; }
    void SetDampingRatio(float r);
    void PreStep() override;

protected:
    b2Joint* Create(b2World& w, b2Body* own, b2Body* other) override;

private:
    Vector2 anchor_, target_;
    bool autoTarget_ = true;
    float maxForce_ = 1000, frequency_ = 5, dampingRatio_ = 1;
};

}  // namespace bw
