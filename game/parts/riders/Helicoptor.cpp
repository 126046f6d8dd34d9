/*
 * Lifts the helicopter along its own up axis with a force that eases toward the setting while the
 * switch is on and toward zero otherwise, and spins the rotor picture to match.
 */
#include "game/parts/riders/Helicoptor.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Quaternion.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"

namespace bw {

namespace S = RiderSettings;

void Helicoptor::VehicleStep() {
    Rigidbody2D* body = partBodies.empty() ? nullptr : partBodies[0].get();
    if (!body) return;
    const float dt = time().fixedDeltaTime;
    if (float t = Number(S::kTiltControl); t != 0)
        body->AddTorque(std::clamp(t, -1.f, 1.f) * Mass() * -kTiltTorque);
    float wanted = On(S::kControlSwitch) ? Number(S::kHelicoptorForce) : 0;
    // Eased before the play test, so power goes on settling even in steps that add no force.
    powerNow += (wanted - powerNow) * std::min(1.f, dt * 20);
    if (!Playing() || powerNow <= 0) return;
    Vector3 up = transform().up();
    body->AddForce(Vector2{up.x, up.y} * (powerNow * Mass()));
    // With someone aboard the rotor turns briskly even at little lift.
    float s = Rider() ? std::max(powerNow, 10.f) : powerNow;
    if (Object* blades = CoptorBlades.get()) {
        // The minimum of 10 for a rider, 500 degrees a second, affects only this picture; the
        // force above uses powerNow itself.
        rotorAngle_ = std::fmod(rotorAngle_ + s * 50 * dt, 360.f);
        blades->transform.SetLocalRotation(Quaternion::Euler(0, rotorAngle_, 0));
    }
}

std::vector<std::pair<std::string, double>> Helicoptor::VehicleState() const {
    return {{S::State::kPower, powerNow}};
}

}  // namespace bw
