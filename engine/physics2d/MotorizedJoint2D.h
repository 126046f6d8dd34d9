#pragma once
#include <string>

#include "engine/physics2d/AnchoredJoint2D.h"
#include "engine/scene/Object.h"

namespace bw {

/// An anchored joint with a motor and limits (hinges turn, sliders slide). Each change is
/// checked, stored and handed to the physics joint at once through `Apply`.
template <class Limits>
class MotorizedJoint2D : public AnchoredJoint2D {
public:
    bool useMotor() const { return useMotor_; }
    void SetUseMotor(bool on) {
        useMotor_ = on;
        Apply();
    }
    JointMotor2D motor() const { return motor_; }
    /// Non-finite values are refused with one log line; a negative torque or force becomes 0.
    void SetMotor(JointMotor2D m) {
        if (!AcceptMotor(Who(), m)) return;
        motor_ = m;
        Apply();
    }
    bool useLimits() const { return useLimits_; }
    void SetUseLimits(bool on) {
        useLimits_ = on;
        Apply();
    }
    Limits limits() const { return limits_; }
    /// Non-finite limits are refused with one log line; swapped bounds are put in order.
    void SetLimits(Limits l) {
        if (!AcceptLimits(Who(), l)) return;
        limits_ = l;
        Apply();
    }

protected:
    explicit MotorizedJoint2D(const char* kind) : AnchoredJoint2D(true), kind_(kind) {}
    /// Hands motor and limits to the physics joint, when it exists.
    virtual void Apply() = 0;

    bool useMotor_ = false, useLimits_ = false;
    JointMotor2D motor_;
    Limits limits_;

private:
    std::string Who() const { return object()->name + ": " + kind_; }
    const char* kind_;
};

}  // namespace bw
