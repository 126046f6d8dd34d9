/*
 * Hands the glider to the airplane's shared lift code under its own limit and reports the result.
 */
#include "game/parts/riders/Glider.h"

#include "game/parts/riders/Airplane.h"

namespace bw {

void Glider::VehicleStep() { lift = Airplane::AddLift(*this, kMaxLift); }

std::vector<std::pair<std::string, double>> Glider::VehicleState() const {
    return {{RiderSettings::State::kLift, lift}};
}

}  // namespace bw
