/*
 * Trigger events keep a tally of the bodies inside the area, and `LateUpdate` turns that tally
 * into the antenna signal and the pane's material. The events themselves never touch the output,
 * so several in one frame lead to a single update.
 */
#include "game/parts/sensors/ItemSensor.h"

#include <algorithm>

#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Object.h"
#include "game/logic/Antenna.h"
#include "game/parts/sensors/SensorSettings.h"

namespace bw {

void ItemSensor::OnTriggerEnter2D(Collider2D& other) {
    // Only our area's events: our own solid box entering another part's area is not one.
    Rigidbody2D* body = other.attachedRigidbody();
    if (!body || other.isTrigger()) return;
    // Membership is tested on entry, so a body joined to the sensor while already inside stays in
    // the tally until it leaves.
    std::vector<Rigidbody2D*> family = GetJointFamily();
    if (std::find(family.begin(), family.end(), body) != family.end()) return;
    inside_.Enter(*body);
}

void ItemSensor::OnTriggerExit2D(Collider2D& other) {
    Rigidbody2D* body = other.attachedRigidbody();
    if (!body || other.isTrigger()) return;
    inside_.Exit(*body);
}

std::vector<Rigidbody2D*> ItemSensor::bodies() { return inside_.Bodies(); }

void ItemSensor::LateUpdate() {
    bool on = !bodies().empty();
    if (Antenna* a = antenna.get()) a->sendOn = on;
    if (MeshRenderer* r = meshRenderer.get()) r->sharedMaterial = on ? onSensorMat : offSensorMat;
}

std::vector<std::pair<std::string, double>> ItemSensor::LiveState() const {
    size_t n = inside_.Count();
    Antenna* a = antenna.get();
    // The signal dates from the last `LateUpdate` while the count is read now, so the two can
    // briefly disagree.
    return {{SensorSettings::State::kOn, a && a->sendOn ? 1 : 0},
            {SensorSettings::State::kItems, static_cast<double>(n)}};
}

}  // namespace bw
