/*
 * Flies the airplane in one pass per physics step: tilt torque and wheel grip first, then, only in
 * play, propeller thrust and wing lift. The thrust eases through powerNow, which carries over
 * between steps, so the engine spools up and down instead of jumping. Lift holds the bare formula,
 * and AddLift applies it to the first body of whichever part it is given, so other flying parts
 * can share it.
 */
#include "game/parts/riders/Airplane.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/math/Quaternion.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"
#include "game/core/WorldController.h"
#include "game/parts/propulsion/AirFactor.h"
#include "game/parts/propulsion/Wing.h"
#include "game/parts/riders/RiderBuild.h"
#include "game/records/PartSetting.h"

namespace bw {

namespace S = RiderSettings;

float Airplane::Lift(float alpha, float speed, float airDrag, float cap) {
    // At 0.1 radians, speed 10 and drag 0.05 this gives 0.628 * 75, about 47 units.
    float l = alpha * 2 * std::numbers::pi_v<float> * (speed * speed * (airDrag * 0.5f) * 30);
    // Tested before the clamp, which would let NaN through and turn infinity into full lift.
    if (!std::isfinite(l)) return 0;
    return std::clamp(l, -cap, cap);
}

float Airplane::AddLift(Part& p, float cap) {
    Rigidbody2D* body = p.partBodies.empty() ? nullptr : p.partBodies[0].get();
    if (!body) return 0;
    Vector2 v = body->velocity();
    // Measured from whichever edge leads, as a wing does: a plane blown backwards meets the air
    // flat instead of at half a turn.
    float alpha = Wing::AngleOfAttack(v, body->rotation());
    float airDrag = WorldController::instance ? WorldController::instance->AirDrag : 0.05f;
    float l = Lift(alpha, v.magnitude(), airDrag, cap);
    if (l == 0) return 0;
    Vector3 up = p.transform().up();
    body->AddForce(Vector2{up.x, up.y} * l);
    return l;
}

void Airplane::VehicleStep() {
    Rigidbody2D* body = partBodies.empty() ? nullptr : partBodies[0].get();
    // Cleared before the early returns, so a step without a body or outside play reports no lift.
    lift = 0;
    if (!body) return;
    const float dt = time().fixedDeltaTime;
    if (float t = Number(S::kTiltControl); t != 0)
        body->AddTorque(std::clamp(t, -1.f, 1.f) * Mass() * -kTiltTorque);
    const bool engine = On(S::kControlSwitch);
    for (auto& c : gear) {
        auto wanted = engine ? RiderBuild::Rolling() : RiderBuild::Braked();
        // Compared first so that the material is written only when the engine state changes.
        if (Collider2D* g = c.get(); g && g->sharedMaterial() != wanted)
            g->SetSharedMaterial(wanted);
    }
    if (!Playing()) return;
    auto* w = WorldController::instance;
    float f = 1, airDrag = 0.05f;
    if (w) {
        // worldOffset is added to turn the local height into the height the fade limits are
        // compared with.
        f = AirFactor(transform().position().y + w->worldOffset.y, w->AtmosphereFadeOutStart,
                      w->AtmosphereFadeOutEnd);
        airDrag = w->AirDrag;
    }
    // Drag 0.05 is the reference at which the setting applies unchanged; drag 0.1 doubles the push
    // and 0 removes it.
    float wanted = engine ? Number(S::kThrust) * f * (airDrag / 0.05f) : 0;
    // A step of 0.02 s closes 0.4 of the gap: toward 10 it goes 0, 4, 6.4. After switching off,
    // the remaining power still pushes while it fades.
    powerNow += (wanted - powerNow) * std::min(1.f, dt * 20);
    if (powerNow > 0) {
        Vector3 right = transform().right();
        body->AddForce(Vector2{right.x, right.y} * (powerNow * Mass()));
        if (Object* props = propsTx.get()) {
            // Power 10 turns it 500 degrees a second. Wrapping at 360 keeps the angle small enough
            // to stay precise.
            propAngle_ = std::fmod(propAngle_ + powerNow * 50 * dt, 360.f);
            props->transform.SetLocalRotation(Quaternion::Euler(propAngle_, 0, 0));
        }
    }
    lift = AddLift(*this, kMaxLift);
}

std::vector<std::pair<std::string, double>> Airplane::VehicleState() const {
    namespace St = S::State;
    return {{St::kPower, powerNow}, {St::kLift, lift}};
}

}  // namespace bw
