/*
 * Casts a ray from the cast point in each fixed step and turns what it meets into the output, the
 * lamp, the drawn beam and the reported distance. `nearest` links these: the step fills it, the
 * beam is sized from it and `LiveState` reports it.
 */
#include "game/parts/sensors/DistanceSensorSwitch.h"

#include <algorithm>
#include <cmath>

#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/scene/Object.h"
#include "game/parts/sensors/SensorSettings.h"
#include "game/parts/switches/SignalMounts.h"

namespace bw {

void DistanceSensorSwitch::OnPartFixedStep() {
    const float* range = SettingValue(*this, SensorSettings::kSensorDistance);
    Object* from = castFromTx.get();
    // Bailing out here leaves the output, `nearest` and the drawn beam as they were.
    if (!range || !from || !std::isfinite(*range)) return;
    float reach = std::max(*range, 0.f);
    Vector3 o3 = from->transform.position();
    Vector3 down3 = transform().rotation() * Vector3{0, -1, 0};
    Vector2 origin{o3.x, o3.y}, down{down3.x, down3.y};
    bool was = Output(*this), out = false;
    // Starting at full reach gives the beam its length when nothing counts as a hit, and lets the
    // minimum below work whatever order the hits come in.
    nearest = reach;
    for (const RaycastHit2D& hit : Physics2D::Of(*scene()).RaycastAll(origin, down, reach)) {
        Collider2D* c = hit.collider;
        if (!c || c->isTrigger()) continue;
        if (std::find(partColliders.begin(), partColliders.end(), c) != partColliders.end())
            continue;
        out = true;
        nearest = std::min(nearest, hit.distance);
    }
    SetOutput(*this, out);
    if (out != was)
        if (Object* lamp = signalOnMesh.get()) lamp->SetActive(out);
    // The beam hangs under the part, so its length is in the part's own (scaled) units.
    float scale = std::abs(transform().lossyScale().y);
    // With scale 2 and a hit 3 units away, the local length is 1.5, which draws as 3. A scale near
    // zero skips the division.
    float local = scale > 1e-6f ? nearest / scale : nearest;
    if (Object* beam = beamTx.get()) beam->transform.SetLocalScale({1, local, 1});
    if (Object* end = beamPointTx.get()) end->transform.SetLocalPosition({0, -local, 0});
}

void DistanceSensorSwitch::RestoreFromData(std::shared_ptr<PartData> d) {
    RestoreSignalPart(*this, std::move(d), true);
}

std::vector<std::pair<std::string, double>> DistanceSensorSwitch::LiveState() const {
    return {{SensorSettings::State::kOn, Output(*this) ? 1 : 0},
            {SensorSettings::State::kDistance, nearest}};
}

}  // namespace bw
