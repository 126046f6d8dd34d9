#include "game/parts/propulsion/Wing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Object.h"
#include "game/core/PartSettingNames.h"
#include "game/core/WorldController.h"
#include "game/parts/propulsion/PropulsionSettings.h"
#include "game/records/PartSetting.h"

namespace bw {

namespace {
// Lift per unit of size, on top of the thin-aerofoil slope 2π.
constexpr float kLiftPerScale = 15;
}  // namespace

float Wing::Lift(float alpha, float speed, float airDrag, float scale) {
    float l = alpha * 2 * std::numbers::pi_v<float> * (airDrag * 0.5f) * speed * speed *
              (scale * kLiftPerScale);
    if (!std::isfinite(l)) return 0;
    return std::clamp(l, -kMaxLift, kMaxLift);
}

float Wing::AngleOfAttack(Vector2 velocity, float rotationDeg) {
    float a = rotationDeg * std::numbers::pi_v<float> / 180;
    float c = std::cos(a), s = std::sin(a);
    Vector2 local{velocity.x * c + velocity.y * s, -velocity.x * s + velocity.y * c};
    // Measured against whichever edge leads: a flat wing flying backwards meets the air flat,
    // where the plain angle would be ±π (its sign set by the sign of a zero) and a full lift.
    return std::atan2(-local.y, std::abs(local.x));
}

void Wing::OnPartStart() { SetSize(); }

void Wing::RestoreFromData(std::shared_ptr<PartData> d) {
    SetPartData(std::move(d));
    ResetToLastKnown();
    SetSize();
}

void Wing::SetSize() {
    auto s = partData->GetSetting(PartSettingNames::kSetScale);
    float v = s ? s->Value : 1;
    transform().SetLocalScale({v, v, v});
    // The pattern keeps its size on a larger wing.
    if (MeshRenderer* mr = GetMeshRenderer(); mr && mr->sharedMaterial)
        mr->sharedMaterial->mainTextureScale = {v, v};
}

void Wing::OnPartFixedStep() {
    Rigidbody2D* body = partBodies.empty() ? nullptr : partBodies[0].get();
    lift = 0;
    if (!body) return;
    auto s = partData->GetSetting(PartSettingNames::kSetScale);
    Vector2 v = body->velocity();
    angleOfAttack = AngleOfAttack(v, body->rotation());
    float airDrag = WorldController::instance ? WorldController::instance->AirDrag : 0.05f;
    lift = Lift(angleOfAttack, v.magnitude(), airDrag, s ? s->Value : 1);
    if (lift == 0) return;
    Vector3 up = transform().up();
    body->AddForce(Vector2{up.x, up.y} * lift);
}

std::vector<std::pair<std::string, double>> Wing::LiveState() const {
    namespace S = PropulsionSettings::State;
    Vector3 up = transform().up();
    return {{S::kAngleOfAttack, angleOfAttack},
            {S::kLift, lift},
            {S::kForceX, up.x * lift},
            {S::kForceY, up.y * lift}};
}

}  // namespace bw
