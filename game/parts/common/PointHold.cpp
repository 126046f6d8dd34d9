/*
 * Runs one physics step of a hold, with the joint's enabled flag remembering whether the hold had
 * already begun.
 */
#include "game/parts/common/PointHold.h"

#include <algorithm>
#include <cmath>

#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics2d/TargetJoint2D.h"
#include "game/records/PartSetting.h"

namespace bw {

bool StepPointHold(TargetJoint2D& joint, const Rigidbody2D& body, Vector2& target, bool hold,
                   const PartSetting* move, float speed) {
    if (!hold) {
        if (joint.enabled()) joint.SetEnabled(false);
        return false;
    }
    if (!joint.enabled()) {
        // Taken before the joint is enabled, so a new hold does not pull toward an old point.
        target = body.position();
        joint.SetEnabled(true);
    }
    joint.SetTarget(target);
    if (move && move->Value2D) {
        auto axis = [](float v) { return std::isfinite(v) ? std::clamp(v, -1.f, 1.f) : 0.f; };
        const float mx = axis(move->Value2D->x), my = axis(move->Value2D->y);
        // The shifted point reaches the joint on the next step's SetTarget.
        if ((mx != 0 || my != 0) && std::isfinite(speed)) target += Vector2{mx * speed, my * speed};
    }
    return true;
}

}  // namespace bw
