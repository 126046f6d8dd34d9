/*
 * Leads a belt from the pressed connector to the pointer at each query and offers it the part
 * found there.
 */
#include "game/editor/tools/ConnectTorqueTool.h"

#include "engine/scene/Object.h"
#include "game/core/Part.h"
#include "game/editor/ClickController.h"
#include "game/parts/common/TorqueConnector.h"

namespace bw {

bool ConnectTorqueTool::OnQueried(ClickController& cc, const PointQuery&, Vector3 P, bool) {
    auto* engine = dynamic_cast<TorqueConnector*>(cc.pressing.get());
    if (!engine) return true;
    Part* target = cc.hitPart.get();
    Vector3 from = engine->engineSide ? engine->engineSide->transform.position()
                                      : engine->transform().position();
    // Measured to the part's own position, not to P: with a maxDistance of 5, a part positioned 6
    // away is refused even when its edge is under the pointer.
    if (target && (target->transform().position() - from).magnitude() > engine->maxDistance)
        target = nullptr;
    engine->PartSelected(target);
    LayBelt(*engine, P);
    return true;
}

}  // namespace bw
