#include "game/parts/riders/UFO.h"

#include <cmath>

#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics2d/TargetJoint2D.h"
#include "engine/scene/Time.h"
#include "game/parts/common/PointHold.h"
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
    const bool hold = On(S::kControlSwitch) && Playing();
    if (!StepPointHold(*joint, *body, targetP, hold, partData->GetSetting(S::kMoveControl).get(),
                       Number(S::kMoveSpeed)))
        return;
    // Level within the coming step. (A rotate-to move would also put back the linear speed the
    // body had before the step, undoing the joint's pull.)
    body->SetAngularVelocity(-std::remainder(body->rotation(), 360.f) / time().fixedDeltaTime);
}

std::vector<std::pair<std::string, double>> UFO::VehicleState() const {
    TargetJoint2D* joint = targetJoint2D.get();
    return {{S::State::kHolding, joint && joint->enabled() ? 1 : 0},
            {S::State::kTargetX, targetP.x},
            {S::State::kTargetY, targetP.y}};
}

}  // namespace bw
