/*
 * Writes joint values, finds joints by identifier and wakes bodies for the motor parts. The two
 * setters compare first and report whether they wrote, so a caller can run them every step and
 * wake a body just when something changed. ListedJoints and DropGoneJoints complement each other:
 * one resolves identifiers into references, the other removes references whose joint has gone.
 */
#include "game/parts/motors/MotorJoints.h"

#include <algorithm>

#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics2d/SliderJoint2D.h"
#include "engine/physics2d/SpringJoint2D.h"
#include "engine/scene/Object.h"
#include "game/core/Part.h"
#include "game/core/WorldController.h"
#include "game/joints/DynamicJoint.h"
#include "game/joints/JointSystem.h"

namespace bw {

bool SetSliderLimits(SliderJoint2D& j, float lower, float upper) {
    JointTranslationLimits2D l = j.limits();
    // The comparison is exact, and limits that match but are switched off still count as a change.
    if (j.useLimits() && l.min == lower && l.max == upper) return false;
    j.SetLimits({lower, upper});
    if (!j.useLimits()) j.SetUseLimits(true);
    return true;
}

bool SetSpring(SpringJoint2D& j, float distance, float frequency, float damping) {
    bool changed = false;
    // A joint still on automatic distance is written even when the numbers already match.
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
    // A main body turned by 30 degrees with an offset of 90 gives 120.
    float want = p.partBodies[0]->rotation() + offset;
    if (j.angle() != want) j.SetAngle(want);
}

std::vector<Ref<DynamicJoint>> ListedJoints(Scene& scene, const std::vector<int>& ids) {
    std::vector<Ref<DynamicJoint>> out;
    auto* world = WorldController::instance;
    JointSystem* js = JointSystem::Get();
    if (!world || !js) return out;
    for (const auto& [joint, at] : world->jointLinks->JointObjects(scene)) {
        if (!joint || std::find(ids.begin(), ids.end(), joint->joint_id) == ids.end()) continue;
        if (DynamicJoint* dj = js->GetDynamicJoint(*joint)) out.push_back(dj);
    }
    return out;
}

void DropGoneJoints(std::vector<Ref<DynamicJoint>>& joints) {
    std::erase_if(joints, [](const Ref<DynamicJoint>& j) {
        // The null test comes first, as the other tests dereference the joint.
        return !j || j->killself || j->object()->destroyPending() || !j->jointData;
    });
}

void WakeMainBody(Part& p) {
    if (!p.partBodies.empty() && p.partBodies[0]) p.partBodies[0]->WakeUp();
}

void WakeBodies(Part& p) {
    for (auto& rb : p.partBodies)
        if (rb) rb->WakeUp();
}

float LocalDistance(const Part& p, const Object& o) {
    // On a part scaled to 2, an object 3 world units away measures 1.5, the unit a child's local
    // scale works in.
    return p.transform().InverseTransformPoint(o.transform.position()).magnitude();
}

}  // namespace bw
