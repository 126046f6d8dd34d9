/*
 * Runs the rocket as a small state machine whose state lives in its part settings. The switch sets
 * ignited, burnt time then adds up until it reaches the burn time, and spent is set, which nothing
 * here clears. OnPartFixedStep advances this once per physics step and derives antenna, lamp,
 * gauge, thrust, flame, sound and smoke from it. Deploy runs from that step at the moment of
 * burning out, and LiveState reports the settings together with the last step's force.
 */
#include "game/parts/propulsion/Rocket.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/platform/Random.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"
#include "game/core/WorldController.h"
#include "game/logic/Antenna.h"
#include "game/logic/MountedSignals.h"
#include "game/parts/propulsion/PropulsionSounds.h"
#include "game/parts/propulsion/SteerToward.h"
#include "game/records/PartSetting.h"

namespace bw {

namespace S = PropulsionSettings;

// A missing setting reads as 0, so a missing flag counts as off and a missing burn time as no fuel
// at all.
float Rocket::Number(const char* name) const {
    auto s = partData->GetSetting(name);
    return s ? s->Value : 0;
}

// Does nothing when the setting is missing; a rocket without the ignited setting could therefore
// never stay lit.
void Rocket::SetNumber(const char* name, float v) {
    if (auto s = partData->GetSetting(name)) s->Value = v;
}

void Rocket::ApplyScale() {
    if (auto s = partData->GetSetting(PartSettingNames::kSetScale))
        transform().SetLocalScale({s->Value, s->Value, s->Value});
}

void Rocket::OnPartStart() {
    BindMountedSwitches(*this);
    ApplyScale();
    if (!partAntennas.empty())
        if (Antenna* a = partAntennas[0].get()) a->sendOn = false;
}

void Rocket::RestoreFromData(std::shared_ptr<PartData> d) {
    // The new data has to be in place first: ApplyScale reads the size from partData.
    SetPartData(std::move(d));
    ResetToLastKnown();
    BindMountedSwitches(*this);
    ApplyScale();
    RestoreControls();
}

void Rocket::Deploy() {
    KillJoints();
    deployed = true;
    Rigidbody2D* body = partBodies.empty() ? nullptr : partBodies[0].get();
    if (!body) return;
    Vector3 up3 = transform().up();
    Vector2 up{up3.x, up3.y};
    float m = body->mass();
    Vector2 askew{Random::Range(-1.f, 1.f), Random::Range(-1.f, 1.f)};
    // For a mass of 2 this is 20 units backwards plus up to 0.5 on each world axis. Scaling by
    // mass gives light and heavy rockets the same kick.
    Vector2 force = up * (m * -10) + askew * (m * 0.25f);
    // At the rocket itself, a little off its centre: a point near the world's origin would turn a
    // rocket far from it with a huge lever.
    Vector3 at = transform().position();
    Vector2 offset{Random::Range(-0.15f, 0.15f), Random::Range(-0.15f, 0.15f)};
    body->AddForceAtPosition(force, Vector2{at.x, at.y} + offset);
}

void Rocket::OnPartFixedStep() {
    pushed = {};
    auto* w = WorldController::instance;
    bool play = w && w->playState == PlayState::Play;
    float dt = time().fixedDeltaTime;
    Rigidbody2D* body = partBodies.empty() ? nullptr : partBodies[0].get();

    // Despite its name, kBurnLeft counts up: it holds the seconds burnt so far. It stands still
    // while the game is not in play.
    if (play && Number(S::kIgnited) == 1) SetNumber(S::kBurnLeft, Number(S::kBurnLeft) + dt);
    float burnTime = Number(S::kBurnTime);
    // Testing spent makes this happen once, although the burnt time stays above the limit
    // afterwards. With a burn time of 0 the rocket is spent at its first step, lit or not.
    if (Number(S::kBurnLeft) >= burnTime && Number(S::kSpent) != 1) {
        SetNumber(S::kSpent, 1);
        if (Number(S::kKillJointsOnEmpty) == 1 && !connectedJoints.empty()) Deploy();
    }
    bool spent = Number(S::kSpent) == 1;
    if (!partAntennas.empty())
        if (Antenna* a = partAntennas[0].get()) a->sendOn = spent;
    if (Object* lamp = sendSignalMesh.get(); lamp && lamp->activeSelf() != spent)
        lamp->SetActive(spent);
    if (Object* gauge = fuelLevelTx.get()) {
        // With a burn time of 5 and 2 seconds burnt, the gauge stands at 1 - 2/5 = 0.6. Testing
        // burnTime first avoids a division by zero.
        float left =
            spent || burnTime <= 0 ? 0 : std::clamp(1 - Number(S::kBurnLeft) / burnTime, 0.f, 1.f);
        gauge->transform.SetLocalScale(spent ? Vector3{} : Vector3{1, left, 1});
    }
    if (auto tilt = partData->GetSetting(S::kTiltControl); tilt && tilt->Value != 0 && body)
        body->AddTorque(-0.25f * tilt->Value);
    auto sw = partData->GetSetting(S::kControlSwitch);
    bool on = sw && sw->Value == 1;
    // Only ever set, never cleared, so switching off does not put the rocket out. This comes after
    // the burn count, so the lighting step already pushes but its time is not counted.
    if (on && Number(S::kIgnited) != 1) SetNumber(S::kIgnited, 1);
    // Unlike the thrust, steering needs the switch to be still on. The wanted angle is negated for
    // the body: a setting of 90 aims at -90, and from 0 a step of 0.02 s turns it by -1.8 degrees.
    if (!spent && Number(S::kBurnLeft) < burnTime && on && Number(S::kUseTargetAngle) == 1 && body)
        body->MoveRotation(SteerToward(body->rotation(), -Number(S::kTargetAngle), dt));
    // Leaves out play on purpose of the uses below: a paused rocket keeps its flame showing, while
    // thrust, sound and smoke also ask for play.
    bool burning = Number(S::kIgnited) == 1 && !spent;
    if (play && burning && body) {
        Vector3 up = transform().up();
        pushed = Vector2{up.x, up.y} * (body->mass() * kThrustPerMass);
        body->AddForce(pushed);
    }
    // Shown or hidden, never resized: its tongue is a trigger area, and a resized area would be
    // entered afresh at every step.
    if (Object* flame = flameObj.get(); flame && flame->activeSelf() != burning) {
        // Full size is set before showing, so the trigger area appears at its final size.
        if (burning) flame->transform.SetLocalScale({1, 1, 1});
        flame->SetActive(burning);
    }
    PropulsionSounds::Drive(sound.get(), burning && play, 0.9f);
    if (ParticleSystem* ps = smoke.get()) {
        bool puff = burning && play;
        if (puff && !ps->isPlaying()) ps->Play();
        if (!puff && ps->isPlaying()) ps->Stop();
    }
}

// The signal is read back from the antenna rather than from spent, so it shows what is really
// being sent. Fuel is floored at 0 because burnt time can run past the burn time.
std::vector<std::pair<std::string, double>> Rocket::LiveState() const {
    namespace St = S::State;
    float burnTime = Number(S::kBurnTime);
    bool spent = Number(S::kSpent) == 1;
    bool signal = !partAntennas.empty() && partAntennas[0] && partAntennas[0]->sendOn;
    Object* flame = flameObj.get();
    return {{St::kIgnitedState, Number(S::kIgnited) == 1 ? 1 : 0},
            {St::kSpentState, spent ? 1 : 0},
            {St::kBurn, Number(S::kBurnLeft)},
            {St::kFuel, burnTime > 0 ? std::max(0.f, 1 - Number(S::kBurnLeft) / burnTime) : 0},
            {St::kSignal, signal ? 1 : 0},
            {St::kDeployed, deployed ? 1 : 0},
            {St::kFlame, flame && flame->activeSelf() ? 1 : 0},
            {St::kForceX, pushed.x},
            {St::kForceY, pushed.y},
            {St::kForce, pushed.magnitude()}};
}

}  // namespace bw
