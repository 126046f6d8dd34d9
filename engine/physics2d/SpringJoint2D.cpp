/*
 * Runs one Box2D distance joint in two modes chosen by the frequency: a soft spring above 0, a
 * fixed length at 0. Since the mode is set up in Create, frequency and damping changes mark the
 * joint dirty, and PreStep refreshes the spring constants of a live joint.
 */
#include "engine/physics2d/SpringJoint2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/physics2d/B2Convert.h"
#include "engine/platform/Log.h"
#include "engine/scene/Object.h"

namespace bw {

void SpringJoint2D::SetDistance(float d) {
    if (!std::isfinite(d) || d < 0) return Log::Line(object()->name + ": distance must be 0 or more; ignored");
    distance_ = d;
    // An explicit distance ends automatic measuring, so the next Create passes the stored value
    // with the flag off.
    autoDistance_ = false;
    auto* j = static_cast<b2DistanceJoint*>(joint_);
    if (j) {
        // A distance of 0 is accepted, but the live joint gets at least b2_linearSlop as its
        // length.
        float len = std::max(d, b2_linearSlop);
        j->SetLength(len);
        if (frequency_ <= 0) {
            j->SetMinLength(len);
            j->SetMaxLength(len);
        }
        j->GetBodyA()->SetAwake(true);
        j->GetBodyB()->SetAwake(true);
    }
}

void SpringJoint2D::SetAutoConfigureDistance(bool on) {
    autoDistance_ = on;
    MarkDirty();
}

void SpringJoint2D::SetFrequency(float hz) {
    if (!std::isfinite(hz) || hz < 0) return Log::Line(object()->name + ": frequency must be 0 or more; ignored");
    frequency_ = hz;
    MarkDirty();
}

void SpringJoint2D::SetDampingRatio(float r) {
    if (!std::isfinite(r) || r < 0) return Log::Line(object()->name + ": damping ratio must be 0 or more; ignored");
    dampingRatio_ = r;
    MarkDirty();
}

b2Joint* SpringJoint2D::Create(b2World& w, b2Body* own, b2Body* other) {
    b2DistanceJointDef d;
    float len = DistanceDef(d, own, other, autoDistance_, distance_);
    d.length = len;
    // The wide length range leaves the spring free to stretch, so only stiffness pulls it back.
    // For an effective mass of 1 at 1 Hz the stiffness is (2π)², about 39.5. Without a frequency,
    // equal limits hold the length instead.
    if (frequency_ > 0) {
        d.minLength = 0;
        d.maxLength = 1e6f;
        b2LinearStiffness(d.stiffness, d.damping, frequency_, dampingRatio_, own, other);
    } else {
        d.minLength = d.maxLength = len;
    }
    return w.CreateJoint(&d);
}

void SpringJoint2D::PreStep() {
    // Box2D's stiffness is in N/m and depends on the masses, which may change at any time.
    auto* j = static_cast<b2DistanceJoint*>(joint_);
    // The rigid mode is held by its length limits and has no spring constants to refresh.
    if (!j || frequency_ <= 0) return;
    float k, c;
    b2LinearStiffness(k, c, frequency_, dampingRatio_, j->GetBodyA(), j->GetBodyB());
    j->SetStiffness(k);
    j->SetDamping(c);
}

}  // namespace bw
