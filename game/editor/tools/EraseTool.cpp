#include "game/editor/tools/EraseTool.h"

#include "engine/physics2d/Collider2D.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "game/core/Part.h"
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

}  // namespace bw
