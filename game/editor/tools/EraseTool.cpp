#include "game/editor/tools/EraseTool.h"

#include <algorithm>

#include "engine/physics2d/Collider2D.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "game/core/Part.h"
#include "game/core/RopeLink.h"
#include "game/core/WorldController.h"
#include "game/editor/ClickController.h"

namespace bw {

namespace {

/// Takes a rope out of the world: its record, its identifier, its parts' lists, its object.
void EraseRope(Scene& scene, RopeLink& rope) {
    if (rope.object()->destroyPending()) return;
    if (auto* w = WorldController::instance; w && rope.data) {
        auto& list = w->ropesDataList;
        list.erase(std::remove(list.begin(), list.end(), rope.data), list.end());
        w->RemoveUsedID(rope.data->rope_id);
    }
    for (Part* p : {rope.partA.get(), rope.partB.get()}) {
        if (!p) continue;
        auto& ropes = p->ropes;
        ropes.erase(std::remove(ropes.begin(), ropes.end(), Ref<RopeLink>(&rope)), ropes.end());
        rope.PartGone(*p);
    }
    scene.Destroy(rope.object());
}

}  // namespace

void EraseTool::BeforeHit(ClickController& cc, Collider2D& c) {
    if (c.isTrigger() || c.object()->tag != "Rope") return;
    if (auto* rope = c.object()->GetComponentInParent<RopeLink>()) EraseRope(*cc.scene(), *rope);
}

void EraseTool::OnSolid(ClickController&, Collider2D&, Part* part) {
    if (part && !part->object()->destroyPending()) part->DoDestroy();
}

}  // namespace bw
