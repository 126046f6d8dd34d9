#include "game/parts/propulsion/Balloon.h"

#include "engine/physics2d/Rigidbody2D.h"
#include "engine/platform/Random.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Object.h"
#include "game/core/WorldController.h"
#include "game/parts/propulsion/AirFactor.h"
#include "game/parts/propulsion/PropulsionSettings.h"
#include "game/records/PartSetting.h"

namespace bw {

namespace {
// Below this share of sea-level air the skin gives way.
constexpr float kBurstAir = 0.8f;
// The air drag of sea-level air; lift scales with the world's against it.
constexpr float kSeaLevelDrag = 0.05f;
}  // namespace

void Balloon::OnPartStart() {
    // Every balloon gets a colour of its own; it is the surface's look, not a setting.
    if (MeshRenderer* mr = GetMeshRenderer(); mr && mr->sharedMaterial) {
        auto own = std::make_shared<Material>(*mr->sharedMaterial);
        own->color = {Random::Range(0.f, 1.f), Random::Range(0.f, 1.f), Random::Range(0.f, 1.f), 1};
        mr->sharedMaterial = own;
        StoreMaterial();
    }
}

void Balloon::Pop() {
    if (popped) return;
    popped = true;
    lift = 0;
    DoDestroy();
}

void Balloon::OnPartFixedStep() {
    lift = 0;
    auto* w = WorldController::instance;
    if (popped || !w || w->playState != PlayState::Play) return;
    float y = transform().position().y;
    airFactor = AirFactor(y, w->AtmosphereFadeOutStart, w->AtmosphereFadeOutEnd);
    bool thin = y > w->AtmosphereFadeOutEnd || airFactor < kBurstAir;
    if (thin && PopAtAtmosphereBreak) {
        Pop();
        return;
    }
    auto force = partData->GetSetting(PropulsionSettings::kBalloonForce);
    Rigidbody2D* body = partBodies.empty() ? nullptr : partBodies[0].get();
    if (force && body) {
        lift = force->Value * airFactor * (w->AirDrag / kSeaLevelDrag);
        body->AddForce({0, lift});
    }
    RegularPressure();
}

std::vector<std::pair<std::string, double>> Balloon::LiveState() const {
    namespace S = PropulsionSettings::State;
    return {{S::kPopped, popped ? 1 : 0},
            {S::kLift, lift},
            {S::kForceY, lift},
            {S::kAirFactor, airFactor}};
}

}  // namespace bw
