#include "game/parts/fields/ElectroMagnet.h"

#include <cmath>

#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"
#include "game/logic/MountedSignals.h"
#include "game/parts/switches/SignalMounts.h"

namespace bw {

namespace S = FieldsSettings;

Vector3 ElectroMagnet::Pull(Vector3 offset, float mass, float power, float fallOff) {
    float d = offset.magnitude();
    float divisor = d * fallOff;
    // A part at the magnet's very centre has no direction to go, and a fall-off of zero no
    // divisor: neither is pulled rather than flung off with an endless force.
    if (!(d > 1e-4f) || !(std::fabs(divisor) > 1e-6f)) return {};
    Vector3 f = offset / d * (mass * -power / divisor);
    return f.isFinite() ? f : Vector3{};
}

void ElectroMagnet::OnPartStart() { BindMountedSwitches(*this); }

void ElectroMagnet::RestoreFromData(std::shared_ptr<PartData> d) {
    SetPartData(std::move(d));
    BindMountedSwitches(*this);
    ResetToLastKnown();
}

void ElectroMagnet::OnPartFixedStep() {
    const float* sw = SettingValue(*this, S::kControlSwitch);
    magnetOn = sw && *sw == 1;
    // What the last step's contacts pulled.
    pulled_ = pulling_;
    force_ = forcing_;
    pulling_ = 0;
    forcing_ = 0;
    if (Object* field = fieldTx.get()) {
        if (field->activeSelf() != magnetOn) field->SetActive(magnetOn);
        if (magnetOn) {
            // The rings breathe in and out while the coil is live.
            pulse_ = std::fmod(pulse_ + time().fixedDeltaTime * 2, 1.f);
            float s = 0.9f + 0.1f * std::sin(pulse_ * 6.2831853f);
            field->transform.SetLocalScale({s, s, 1});
        }
    }
}

void ElectroMagnet::OnTriggerStay2D(Collider2D& other) {
    // Only what is in the reach: our own box inside someone's area is not that.
    if (!magnetOn || other.isTrigger()) return;
    Rigidbody2D* body = other.attachedRigidbody();
    if (!body) return;
    auto* part = body->object()->GetComponent<Part>();
    if (!part || part == this || part->partData->partMaterialId != kPulledMaterial) return;
    Rigidbody2D* theirs = part->partBodies.empty() ? nullptr : part->partBodies[0].get();
    Rigidbody2D* ours = partBodies.empty() ? nullptr : partBodies[0].get();
    if (!theirs || !ours) return;
    const float* power = SettingValue(*this, S::kPower);
    const float* fallOff = SettingValue(*this, S::kFallOff);
    if (!power || !fallOff) return;
    Vector3 d = part->transform().position() - transform().position();
    Vector3 f = Pull(d, theirs->mass(), *power, *fallOff);
    if (f == Vector3{}) return;
    theirs->AddForce({f.x, f.y});
    ours->AddForce({-f.x, -f.y});
    ++pulling_;
    forcing_ += Vector2{f.x, f.y}.magnitude();
}

std::vector<std::pair<std::string, double>> ElectroMagnet::LiveState() const {
    return {{S::State::kOn, magnetOn ? 1 : 0},
            {S::State::kPulled, pulled_},
            {S::State::kForce, force_}};
}

}  // namespace bw
