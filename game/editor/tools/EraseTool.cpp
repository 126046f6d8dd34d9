#include "game/editor/tools/EraseTool.h"

#include "engine/physics2d/Collider2D.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "game/core/Part.h"
#include "game/core/Rope.h"
#include "game/core/RopeLink.h"
#include "game/core/WorldController.h"
#include "game/editor/ClickController.h"

namespace bw {

void EraseTool::BeforeHit(ClickController& /*cc*/, Collider2D& c) {
    if (c.isTrigger() || c.object()->tag != "Rope") return;
    if (auto* rope = c.object()->GetComponentInParent<RopeLink>()) rope->Remove();
}

void EraseTool::OnSolid(ClickController&, Collider2D&, Part* part) {
    if (part && !part->object()->destroyPending()) part->DoDestroy();
}

bool EraseTool::OnQueried(ClickController& cc, const PointQuery& /*q*/, Vector3 P,
                          bool /*pressed*/) {
    // A cord is thin on the screen: the pointer may miss it by a little.
    constexpr float kReach = 0.15f;
    for (Rope* rope : cc.scene()->FindAll<Rope>())
        if (!rope->object()->destroyPending() && rope->Touches({P.x, P.y}, kReach)) rope->Remove();
    return true;
}

}  // namespace bw
