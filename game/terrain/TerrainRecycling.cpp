#include "game/terrain/TerrainRecycling.h"

#include <cmath>

namespace bw {

int32_t ChunkIndexAt(float cameraX) {
    float q = std::trunc(cameraX / 500.0f);
    // Far beyond any reachable landscape the cast would be undefined; hold at the last chunk.
    if (!(q > -2147483000.0f)) q = -2147483000.0f;
    if (q > 2147483000.0f) q = 2147483000.0f;
    int32_t P = static_cast<int32_t>(q);
    if (cameraX < 0.0f) P -= 1;
    return P;
}

RecyclePlan PlanRecycle(int32_t P, int32_t centreIndex) {
    RecyclePlan plan;
    if (P == centreIndex) return plan;
    if (P > centreIndex) {
        plan.from = {1, 2, 0};
        plan.moves = {true, true, true};
        plan.index = {P - 1, P, P + 1};
    } else {
        plan.from = {2, 0, 1};
        plan.moves = {true, false, false};
        plan.index = {P - 1, 0, 0};
    }
    return plan;
}

}  // namespace bw
