#include "game/parts/motors/MotorJoints.h"

#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics2d/SliderJoint2D.h"
#include "engine/physics2d/SpringJoint2D.h"
#include "engine/scene/Object.h"
#include "game/core/Part.h"

namespace bw {

bool SetSliderLimits(SliderJoint2D& j, float lower, float upper) {
    JointTranslationLimits2D l = j.limits();
    if (j.useLimits() && l.min == lower && l.max == upper) return false;
    j.SetLimits({lower, upper});
    if (!j.useLimits()) j.SetUseLimits(true);
    return true;
}

bool SetSpring(SpringJoint2D& j, float distance, float frequency, float damping) {
    bool changed = false;
    if (j.distance() != distance || j.autoConfigureDistance()) {
        j.SetDistance(distance);
        changed = true;
    }
    if (j.frequency() != frequency) {
        j.SetFrequency(frequency);
        changed = true;
    }
    if (j.dampingRatio() != damping) {
        j.SetDampingRatio(damping);
        changed = true;
    }
    return changed;
}

void AimUnbuiltSlider(SliderJoint2D& j, const Part& p, float offset) {
    if (j.isBuilt() || p.partBodies.empty() || !p.partBodies[0]) return;
    float want = p.partBodies[0]->rotation() + offset;
    if (j.angle() != want) j.SetAngle(want);
}

void WakeMainBody(Part& p) {
    if (!p.partBodies.empty() && p.partBodies[0]) p.partBodies[0]->WakeUp();
}

void WakeBodies(Part& p) {
    for (auto& rb : p.partBodies)
        if (rb) rb->WakeUp();
}

float LocalDistance(const Part& p, const Object& o) {
    return p.transform().InverseTransformPoint(o.transform.position()).magnitude();
}

}  // namespace bw
