#include "game/parts/riders/UFO.h"

#include <algorithm>
#include <cmath>

#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics2d/TargetJoint2D.h"
#include "engine/scene/Time.h"
#include "game/records/PartSetting.h"

namespace bw {

namespace S = RiderSettings;

void UFO::ApplyRecord() {
    if (Rigidbody2D* body = partBodies.empty() ? nullptr : partBodies[0].get())
        targetP = body->position();
}

void UFO::VehicleStep() {
    TargetJoint2D* joint = targetJoint2D.get();
    Rigidbody2D* body = partBodies.empty() ? nullptr : partBodies[0].get();
    if (!joint || !body) return;
    // Hovering is a thing of play: while the world is edited the saucer stays where it is put,
    // and the next play holds it there.
    if (!On(S::kControlSwitch) || !Playing()) {
        if (joint->enabled()) joint->SetEnabled(false);
        return;
    }
    if (!joint->enabled()) {
        targetP = body->position();
        joint->SetEnabled(true);
    }
    joint->SetTarget(targetP);
    // Level within the coming step. (A rotate-to move would also put back the linear speed the
    // body had before the step, undoing the joint's pull.)
    body->SetAngularVelocity(-std::remainder(body->rotation(), 360.f) / time().fixedDeltaTime);
    auto move = partData->GetSetting(S::kMoveControl);
    if (move && move->Value2D) {
        float mx = std::isfinite(move->Value2D->x) ? std::clamp(move->Value2D->x, -1.f, 1.f) : 0;
        float my = std::isfinite(move->Value2D->y) ? std::clamp(move->Value2D->y, -1.f, 1.f) : 0;
        float speed = Number(S::kMoveSpeed);
        if (mx != 0 || my != 0) targetP += Vector2{mx * speed, my * speed};
    }
}

std::vector<std::pair<std::string, double>> UFO::VehicleState() const {
    TargetJoint2D* joint = targetJoint2D.get();
    return {{S::State::kHolding, joint && joint->enabled() ? 1 : 0},
            {S::State::kTargetX, targetP.x},
            {S::State::kTargetY, targetP.y}};
}

}  // namespace bw
