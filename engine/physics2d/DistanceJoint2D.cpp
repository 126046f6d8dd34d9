#include "engine/physics2d/DistanceJoint2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/physics2d/B2Convert.h"
#include "engine/platform/Log.h"
#include "engine/scene/Object.h"

namespace bw {

void DistanceJoint2D::SetDistance(float d) {
    if (!std::isfinite(d) || d < 0)
        return Log::Line(object()->name + ": distance must be 0 or more; ignored");
    distance_ = d;
    bool wasAuto = autoDistance_;
    autoDistance_ = false;
    // A built joint takes a new length in place (a winch changes it every step while reeling);
    // rebuilding it would also reset its solver state.
    auto* j = static_cast<b2DistanceJoint*>(joint_);
    if (!j || wasAuto) return MarkDirty();
    float len = j->SetLength(d);
    j->SetMinLength(0);  // first, so the new maximum may lie below the old minimum
    j->SetMaxLength(len);
    j->SetMinLength(maxOnly_ ? 0.f : len);
    j->GetBodyA()->SetAwake(true);
    j->GetBodyB()->SetAwake(true);
}

void DistanceJoint2D::SetAutoConfigureDistance(bool on) {
    autoDistance_ = on;
    MarkDirty();
}

void DistanceJoint2D::SetMaxDistanceOnly(bool on) {
    maxOnly_ = on;
    MarkDirty();
}

b2Joint* DistanceJoint2D::Create(b2World& w, b2Body* own, b2Body* other) {
    b2DistanceJointDef d;
    // Initialize() would make a rigid rod; set the range ourselves.
    float len = DistanceDef(d, own, other, autoDistance_, distance_);
    d.length = len;
    d.maxLength = len;
    d.minLength = maxOnly_ ? 0.f : len;
    d.stiffness = 0;
    d.damping = 0;
    return w.CreateJoint(&d);
}

}  // namespace bw
