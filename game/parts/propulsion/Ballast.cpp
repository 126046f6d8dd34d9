/*
 * Tests for water each physics step and, while submerged, pushes the first body upward by a
 * setting's value.
 */
#include "game/parts/propulsion/Ballast.h"

#include "engine/physics2d/Rigidbody2D.h"
#include "game/parts/propulsion/PropulsionSettings.h"
#include "game/records/PartSetting.h"

namespace bw {

void Ballast::OnPartFixedStep() {
    // Reset before the early return, so LiveState shows no force once the float leaves the water.
    pushed = 0;
    submerged = IsSubmerged();
    auto buoyancy = partData->GetSetting(PropulsionSettings::kBuoyancy);
    Rigidbody2D* body = partBodies.empty() ? nullptr : partBodies[0].get();
    if (!submerged || !buoyancy || !body) return;
    pushed = buoyancy->Value;
    body->AddForce({0, pushed});
}

std::vector<std::pair<std::string, double>> Ballast::LiveState() const {
    namespace S = PropulsionSettings::State;
    return {{S::kSubmerged, submerged ? 1 : 0}, {S::kForceY, pushed}, {S::kForce, pushed}};
}

}  // namespace bw
