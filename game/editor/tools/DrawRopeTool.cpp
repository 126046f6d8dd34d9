/*
 * Ties a rope over several queries: a press on a part makes the rope and its first knot, and a
 * later query over a body the rope does not hold ties the second. In between, the unfinished rope
 * is kept in cc.newRope, and whether that is set decides which step runs. Away from parts, the
 * loose end follows the pointer.
 */
#include "game/editor/tools/DrawRopeTool.h"

#include "engine/platform/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "game/core/Part.h"
#include "game/core/PrefabController.h"
#include "game/core/RopeLink.h"
#include "game/core/WorldController.h"
#include "game/editor/ClickController.h"
#include "game/editor/RopeKnots.h"
#include "game/editor/ToolUI.h"

namespace bw {

bool DrawRopeTool::OnQueried(ClickController& cc, const PointQuery&, Vector3 P, bool pressed) {
    ToolUI* ui = cc.tools();
    auto* world = WorldController::instance;
    Rigidbody2D* body = cc.hitBody.get();
    Part* part = cc.hitPart.get();
    if (body && part) {
        if (RopeKnots* rope = cc.newRope.get()) {
            if (rope->Holds(body)) return true;  // still on the first part
            // Comes before the data is listed and built from, so both get a rope with its second
            // end.
            rope->SetKnot2(part, body, P);
            auto data = rope->data;
            if (world && data) world->ropesDataList.push_back(data);
            if (auto* link = rope->object()->GetComponent<RopeLink>()) link->BuildFromData(data);
            // Without this the next query would go on moving the end just tied.
            cc.newRope = nullptr;
            cc.Feedback("Rope Created {0}", {part->partData->PartName.value_or("")});
            if (cc.addSave) cc.addSave();
        } else if (pressed) {
            // Reached only on a press, so a drag onto a part with no rope begun does nothing.
            auto* prefabs = PrefabController::instance;
            if (!prefabs || !prefabs->RopePrefab.build) {
                Log::Line("No rope template; rope not started");
                return true;
            }
            Object* o = cc.scene()->Instantiate(prefabs->RopePrefab);
            auto* knots = o->AddComponent<RopeKnots>();
            knots->SetKnot1(ui ? ui->ropeType : RopeType::Rope, *part, *body, P);
            cc.newRope = knots;
            cc.Feedback("Knot Tied To {0}", {part->partData->PartName.value_or("")});
        }
        return true;
    }
    // No part and no body: the end stays loose at P.
    if (RopeKnots* rope = cc.newRope.get()) rope->SetKnot2(nullptr, nullptr, P);
    return true;
}

}  // namespace bw
