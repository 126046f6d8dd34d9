/*
 * Counts the bodies touching the plate through collision events, and on each fixed step moves the
 * plate down or back up accordingly. The output follows the plate's position, not the contact, so
 * it switches only once the plate has nearly reached the bottom.
 */
#include "game/parts/switches/PressureSwitch.h"

#include <algorithm>
#include <cmath>

#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Collision2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/Object.h"
#include "game/parts/switches/SignalMounts.h"
#include "game/parts/switches/SwitchSettings.h"

namespace bw {

void PressureSwitch::OnCollisionEnter2D(const Collision2D& c) {
    if (c.otherCollider != plateCollider.get() || !c.rigidbody) return;
    // Counts contacts per body: one touching with two colliders enters twice and still presses
    // after one of them leaves.
    auto& [body, count] = touching_[c.rigidbody];
    body = c.rigidbody;
    ++count;
}

void PressureSwitch::OnCollisionExit2D(const Collision2D& c) {
    if (c.otherCollider != plateCollider.get() || !c.rigidbody) return;
    auto it = touching_.find(c.rigidbody);
    if (it != touching_.end() && --it->second.second <= 0) touching_.erase(it);
}

bool PressureSwitch::Pressed() {
    if (touching_.empty()) return false;
    std::vector<Rigidbody2D*> family = GetJointFamily();
    for (auto it = touching_.begin(); it != touching_.end();) {
        Rigidbody2D* b = it->second.first.get();
        if (!b) {  // destroyed while lying on the plate
            it = touching_.erase(it);
            continue;
        }
        // Bodies joined to this part do not press its own plate.
        if (std::find(family.begin(), family.end(), b) == family.end()) return true;
        ++it;
    }
    return false;
}

void PressureSwitch::OnPartFixedStep() {
    Object* plate = PressurePlateTX.get();
    if (!plate) return;
    Vector3 at = plate->transform.localPosition();
    float target = Pressed() ? 0 : restHeight;
    float step = plateSpeed * time().fixedDeltaTime;
    // Moves at most one step towards the target without overshooting: from 0.1 towards 0 with a
    // step of 0.02, y becomes 0.08.
    float y = at.y + std::clamp(target - at.y, -step, step);
    plate->transform.SetLocalPosition({0, y, at.z});
    // The square root of the square is the distance from 0 on either side.
    bool on = std::sqrt(y * y) < 0.01f;
    SetOutput(*this, on);
    if (Object* lamp = signalOnMesh.get()) lamp->SetActive(on);
}

void PressureSwitch::RestoreFromData(std::shared_ptr<PartData> d) {
    RestoreSignalPart(*this, std::move(d), false);
}

std::vector<std::pair<std::string, double>> PressureSwitch::LiveState() const {
    Object* plate = PressurePlateTX.get();
    return {{SwitchSettings::State::kOn, Output(*this) ? 1 : 0},
            {SwitchSettings::State::kPlateOffset, plate ? plate->transform.localPosition().y : 0},
            {SwitchSettings::State::kPressed, touching_.empty() ? 0 : 1}};
}

}  // namespace bw
