#include "game/parts/fields/HoverPoint.h"

#include <cmath>

#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics2d/TargetJoint2D.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"
#include "game/core/WorldController.h"
#include "game/logic/MountedSignals.h"
#include "game/parts/common/PointHold.h"
#include "game/parts/fields/HoverPad.h"
#include "game/parts/switches/SignalMounts.h"
#include "game/records/PartSetting.h"

namespace bw {

namespace S = FieldsSettings;

void HoverPoint::OnPartStart() {
    BindMountedSwitches(*this);
    if (Rigidbody2D* body = partBodies.empty() ? nullptr : partBodies[0].get())
        targetP = body->position();
}

void HoverPoint::RestoreFromData(std::shared_ptr<PartData> d) {
    SetPartData(std::move(d));
    BindMountedSwitches(*this);
    ResetToLastKnown();
    RestoreControls();
}

void HoverPoint::OnPartFixedStep() {
    TargetJoint2D* joint = targetJoint2D.get();
    Rigidbody2D* body = partBodies.empty() ? nullptr : partBodies[0].get();
    if (!joint || !body) return;
    const float* sw = SettingValue(*this, S::kControlSwitch);
    bool on = sw && *sw == 1;
    // Outside play the part is placed and dragged about: the place it holds is where it is when
    // play runs, not where it happened to be switched on while editing.
    auto* world = WorldController::instance;
    bool play = world && world->playState == PlayState::Play;
    bool holding = on && play;
    if (Object* glow = glowTx.get(); glow && glow->activeSelf() != on) glow->SetActive(on);
    const float* speed = SettingValue(*this, S::kMoveSpeed);
    if (!StepPointHold(*joint, *body, targetP, holding, partData->GetSetting(S::kMoveControl).get(),
                       speed ? *speed : 0))
        return;
    // Upright: the nearest whole turn, never the long way round.
    HoverPad::TurnTo(*body, 0, time().fixedDeltaTime);
}

std::vector<std::pair<std::string, double>> HoverPoint::LiveState() const {
    TargetJoint2D* joint = targetJoint2D.get();
    return {{S::State::kHolding, joint && joint->enabled() ? 1 : 0},
            {S::State::kTargetX, targetP.x},
            {S::State::kTargetY, targetP.y}};
}

}  // namespace bw
