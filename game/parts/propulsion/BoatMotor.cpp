/*
 * Turns two switch settings and a power setting into screw rotation and, under water, a push on
 * the first body. Settings are looked up by name on every step, so no cached pointers need
 * renewing after a restore; only the mounted switches are bound again.
 */
#include "game/parts/propulsion/BoatMotor.h"

#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"
#include "game/logic/MountedSignals.h"
#include "game/records/PartSetting.h"

namespace bw {

namespace S = PropulsionSettings;

void BoatMotor::OnPartStart() { BindMountedSwitches(*this); }

void BoatMotor::RestoreFromData(std::shared_ptr<PartData> d) {
    SetPartData(std::move(d));
    ResetToLastKnown();
    BindMountedSwitches(*this);
    RestoreControls();
}

void BoatMotor::OnPartFixedStep() {
    pushed = {};
    auto on = [&](const char* name) {
        auto s = partData->GetSetting(name);
        return s && s->Value == 1;
    };
    auto power = partData->GetSetting(S::kEnginePower);
    float p = power ? power->Value : 0;
    float a = 0;
    if (on(S::kForwardControlSwitch)) a = -p;
    // Both switches together cancel out: −40 + 40 is 0, and the step ends before the screw turns
    // or the water is tested.
    if (on(S::kReverseControlSwitch)) a += p;
    if (a == 0) return;
    if (Object* screw = propTx.get())
        screw->transform.Rotate({1, 0, 0}, a * 75 * time().fixedDeltaTime);
    submerged = IsSubmerged();
    Rigidbody2D* body = partBodies.empty() ? nullptr : partBodies[0].get();
    if (!submerged || !body) return;
    Vector3 right = transform().right();
    // The sign is turned back here. Forward at power 40 gives a = −40: the screw turns by −60 in a
    // 0.02 s step, while the push is 40 along the right axis.
    pushed = Vector2{right.x, right.y} * -a;
    body->AddForce(pushed);
}

std::vector<std::pair<std::string, double>> BoatMotor::LiveState() const {
    namespace St = S::State;
    auto on = [&](const char* name) {
        auto s = partData->GetSetting(name);
        return s && s->Value == 1 ? 1.0 : 0.0;
    };
    return {{St::kOn, on(S::kForwardControlSwitch)},
            {St::kReverse, on(S::kReverseControlSwitch)},
            {St::kSubmerged, submerged ? 1 : 0},
            {St::kForceX, pushed.x},
            {St::kForceY, pushed.y},
            {St::kForce, pushed.magnitude()}};
}

}  // namespace bw
