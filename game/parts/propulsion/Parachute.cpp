/*
 * Splits the work between two clocks: the fixed step decides from the control switch, the cooldown
 * and the body's speed whether the chute is open and applies the forces, while the frame update
 * reads only `deployed` to animate canopy and pack. The step writes the switch back to off when it
 * folds, so setting and lamp agree with the state. A restore sets the new record first, then binds
 * the switches to its settings.
 */
#include "game/parts/propulsion/Parachute.h"

#include <algorithm>

#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"
#include "game/logic/MountedSignals.h"
#include "game/logic/Switch.h"
#include "game/records/PartSetting.h"

namespace bw {

namespace S = PropulsionSettings;

void Parachute::OnPartStart() { BindMountedSwitches(*this); }

void Parachute::RestoreFromData(std::shared_ptr<PartData> d) {
    SetPartData(std::move(d));
    ResetToLastKnown();
    BindMountedSwitches(*this);
    RestoreControls();
}

void Parachute::OnPartFixedStep() {
    if (playState != PlayState::Play) return;
    float dt = time().fixedDeltaTime;
    deployCooldown = std::max(0.f, deployCooldown - dt);
    auto sw = partData->GetSetting(S::kControlSwitch);
    // The exact test against 0 works because the cooldown is clamped to 0 above.
    deployed = sw && sw->Value == 1 && deployCooldown == 0;
    Rigidbody2D* body = partBodies.empty() ? nullptr : partBodies[0].get();
    if (!body) return;
    Vector2 v = body->velocity();
    if (deployed && v.magnitude() <= kFoldSpeed) {
        // At rest: fold, and stay folded a while even if the switch is pressed again.
        deployCooldown = kCooldown;
        if (Switch* s = deploySwitch.get(); s && s->GetData() == sw)
            s->ForceSwitch(false);
        else if (sw)
            sw->Value = 0;
        deployed = false;
    }
    if (!deployed) {
        RegularPressure();
        return;
    }
    Vector3 at = transform().position() + transform().up() * 0.5f;
    // The pull acts half a unit up the part's axis, so it also tends to swing the top to trail
    // behind the motion. `v` is not zero here: slower bodies have just folded.
    body->AddForceAtPosition(v.normalized() * -0.5f, {at.x, at.y});
    body->SetDrag(kOpenDrag);
    body->SetAngularDrag(kOpenDrag);
}

// The canopy opens and folds over a few frames: the look only, the drag acts at once.
void Parachute::Update() {
    Part::Update();
    float dt = time().deltaTime;
    if (Object* c = canopy.get()) {
        float s = c->transform.localScale().y;
        float target = deployed ? 1.f : 0.f;
        // Four units of scale per second: a full opening takes a quarter of a second, and a frame
        // of 0.02 s moves it by at most 0.08.
        s += std::clamp(target - s, -dt * 4, dt * 4);
        if (s <= 1e-3f) s = 0;
        c->transform.SetLocalScale({std::max(s, 0.05f), s, 1});
        if (c->activeSelf() != (s > 0)) c->SetActive(s > 0);
    }
    if (Object* p = pack.get(); p && p->activeSelf() == deployed) p->SetActive(!deployed);
}

std::vector<std::pair<std::string, double>> Parachute::LiveState() const {
    namespace St = S::State;
    return {{St::kDeployed, deployed ? 1 : 0}, {St::kCooldown, deployCooldown}};
}

}  // namespace bw
