/*
 * Switches a raft's lift through the buoyancy in its part data: Sink zeroes it, UnSink puts the
 * full constant back.
 */
#include "game/parts/utility/Raft.h"

#include "game/parts/utility/UtilitySettings.h"

namespace bw {

void Raft::Sink() {
    partData->buoyancy = 0;
    sank = true;
}

void Raft::UnSink() {
    partData->buoyancy = kFloatBuoyancy;
    sank = false;
}

std::vector<std::pair<std::string, double>> Raft::LiveState() const {
    namespace S = UtilitySettings::State;
    return {{S::kSank, sank ? 1 : 0}, {S::kSubmerged, IsSubmerged() ? 1 : 0}};
}

}  // namespace bw
