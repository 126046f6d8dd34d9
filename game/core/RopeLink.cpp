/*
 * Ties a rope object to two parts and undoes those ties when the rope ends. BuildFromData finds
 * the parts and enters the rope in their lists, LateUpdate redraws the line between the knots, and
 * Remove takes the rope and its record out again. Rope replaces the building and drawing but ends
 * through the same Remove.
 */
#include "game/core/RopeLink.h"

#include <algorithm>

#include "engine/physics2d/Rigidbody2D.h"
#include "engine/platform/Log.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "game/core/Part.h"
#include "game/core/WorldController.h"

namespace bw {

// The record is stored before the parts are looked up, so Remove can still take it out of the
// world after a failed build.
void RopeLink::BuildFromData(std::shared_ptr<RopeData> d) {
    data = std::move(d);
    auto* world = WorldController::instance;
    Part* a = world && data ? world->GetPartById(data->part_a_id) : nullptr;
    Part* b = world && data ? world->GetPartById(data->part_b_id) : nullptr;
    if (!a || !b) {
        Log::Line("Missing 1 or more parts");
        return;
    }
    partA = a;
    partB = b;
    a->ropes.push_back(this);
    b->ropes.push_back(this);
    LateUpdate();
}

// This changes the ropes lists of both parts, so a caller looping over one of them needs a copy. A
// repeated call does nothing while the object is waiting to be destroyed.
void RopeLink::Remove() {
    if (object()->destroyPending()) return;
    if (auto* w = WorldController::instance; w && data) {
        auto& list = w->ropesDataList;
        list.erase(std::remove(list.begin(), list.end(), data), list.end());
        w->RemoveUsedID(data->rope_id);
    }
    for (Part* p : {partA.get(), partB.get()}) {
        if (!p) continue;
        auto& ropes = p->ropes;
        ropes.erase(std::remove(ropes.begin(), ropes.end(), Ref<RopeLink>(this)), ropes.end());
        PartGone(*p);
    }
    scene()->Destroy(object());
}

void RopeLink::PartGone(Part& p) {
    if (partA == &p) partA = nullptr;
    if (partB == &p) partB = nullptr;
}

void RopeLink::LateUpdate() {
    auto* line = object()->GetComponent<LineRenderer>();
    if (!line || !data) return;
    Part* a = partA.get();
    Part* b = partB.get();
    if (!a || !b) {
        line->visible = false;
        return;
    }
    // When the part has no body with the recorded id, the knot falls back to the part's own
    // position.
    auto knot = [](Part* p, int body, const std::shared_ptr<SerializableVector3>& offset) {
        Rigidbody2D* rb = p->GetBodyById(body);
        Vector2 at = rb ? RopeData::KnotPoint(offset.get(), rb->position(), rb->rotation())
                        : Vector2{p->transform().position().x, p->transform().position().y};
        return Vector3{at.x, at.y, 0};
    };
    line->visible = true;
    line->useWorldSpace = true;
    line->SetPositions({knot(a, data->body_a_id, data->anchorOffset1),
                        knot(b, data->body_b_id, data->anchorOffset2)});
}

}  // namespace bw
