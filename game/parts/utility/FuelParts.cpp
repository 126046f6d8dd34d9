/*
 * Runs the fuel tank, hose, pump and liquid drop, none of which passes fuel on. Tank and pump take
 * their state from the record, the hose follows its two ends each frame, and a drop ages on fixed
 * steps until it removes itself.
 */
#include "game/parts/utility/FuelParts.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/math/Quaternion.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"
#include "game/core/SimulationLimits.h"
#include "game/core/WorldController.h"
#include "game/logic/MountedSignals.h"
#include "game/records/PartSetting.h"

namespace bw {

void FuelContainer::RestoreFromData(std::shared_ptr<PartData> d) {
    SetPartData(std::move(d));
    // Comes before ApplyScale, which reads the size from these settings.
    SimulationLimits::ClampSettings(*partData);
    ResetToLastKnown();
    ApplyScale();
    RestoreControls();
}

void FuelContainer::ApplyScale() {
    auto s = partData->GetSetting(PartSettingNames::kSetScale);
    // Written as a negated test so that NaN is refused along with zero and negatives; the division
    // below needs a positive value.
    if (!s || !(s->Value > 0)) return;
    float v = s->Value;
    transform().SetLocalScale({v, v, v});
    // The inverse scale cancels the tank's: at 2 the markers get 0.5, and 2 * 0.5 = 1.
    for (Object* marker : {inputTx.get(), outputTx.get()})
        if (marker) marker->transform.SetLocalScale({1 / v, 1 / v, 1 / v});
}

void FuelConnector::LateUpdate() {
    Object* line = lineMesh.get();
    Object* end = connectB.get();
    if (!line || !end) return;
    Vector3 from = line->transform.position(), to = end->transform.position();
    float dx = to.x - from.x, dy = to.y - from.y;
    float d = std::sqrt(dx * dx + dy * dy);
    // Ends that coincide have no direction, so the angle falls back to 0.
    float deg = d > 1e-6f ? std::atan2(dy, dx) * 180 / std::numbers::pi_v<float> : 0;
    line->transform.SetRotation(Quaternion::Euler({rotate.x, rotate.y, deg + rotate.z}));
    Vector3 s = line->transform.localScale();
    // The strip is one unit long, so its x scale is the distance: ends 3 apart in x and 4 in y
    // give 5.
    line->transform.SetLocalScale({d, s.y, s.z});
}

std::vector<std::pair<std::string, double>> FuelConnector::LiveState() const {
    Object* line = lineMesh.get();
    return {{UtilitySettings::State::kHose, line ? line->transform.localScale().x : 0}};
}

void LiquidPump::OnPartStart() { BindMountedSwitches(*this); }

void LiquidPump::RestoreFromData(std::shared_ptr<PartData> d) {
    SetPartData(std::move(d));
    ResetToLastKnown();
    // The switch must be bound to the setting in the new record.
    BindMountedSwitches(*this);
    RestoreControls();
}

std::vector<std::pair<std::string, double>> LiquidPump::LiveState() const {
    auto sw = partData->GetSetting(UtilitySettings::kControlSwitch);
    return {{UtilitySettings::State::kOn, sw && sw->Value == 1 ? 1 : 0}};
}

void LiquidBall::OnPartFixedStep() {
    if (object()->destroyPending()) return;
    auto* world = WorldController::instance;
    const auto* env = world ? world->currentEnvironment() : nullptr;
    // Adds the world's offset back, so the height is comparable with the water level.
    float y = transform().position().y + (world ? world->worldOffset.y : 0);
    if (env && y < env->waterLevel) {
        DoDestroy();
        return;
    }
    float dt = time().fixedDeltaTime;
    life += dt;
    if (life > kLifetime) {
        Vector3 s = transform().localScale();
        // Each step takes away the share `dt` of the current size, so shrinking slows down and
        // never quite reaches zero; the 0.01 limit below ends it. With steps of 0.02, going from
        // 0.1 to 0.01 takes about 2.3 seconds.
        transform().SetLocalScale(Vector3::Lerp(s, Vector3{}, std::min(1.f, dt)));
    }
    if (transform().localScale().x < 0.01f) DoDestroy();
}

}  // namespace bw
