/*
 * Ties the two ends of a rope while it is being drawn and shows the loose cord between them.
 * SetKnot1 has to come first: it creates the record, and without one SetKnot2 and LateUpdate
 * return at once. The free end lives in p_b, which SetKnot2 moves until it is given a body; from
 * then on LateUpdate leaves the line alone.
 */
#include "game/editor/RopeKnots.h"

#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/Object.h"
#include "game/core/Part.h"
#include "game/core/Rope.h"
#include "game/core/WorldController.h"

namespace bw {

namespace {

std::shared_ptr<SerializableVector3> Vec(Vector3 v) {
    return std::make_shared<SerializableVector3>(v.x, v.y, v.z);
}

}  // namespace

void RopeKnots::SetKnot1(RopeType type, Part& part, Rigidbody2D& body, Vector3 p) {
    data = std::make_shared<RopeData>();
    if (auto* w = WorldController::instance) data->rope_id = w->GenerateUniqueID("rope");
    // The knot's depth comes from the body's object, not from `p`, and a part without data is
    // recorded as pid 0.
    data->SetKnot1(type, part.partData ? part.partData->pid : 0, part.GetBodyId(&body),
                   body.position(), body.rotation(),
                   {p.x, p.y, body.object()->transform.position().z});
    data->p_b = Vec(p);
    bodyA = &body;
    if (auto* line = object()->GetComponent<LineRenderer>()) Rope::Dress(*line, type);
}

void RopeKnots::SetKnot2(Part* part, Rigidbody2D* body, Vector3 p) {
    if (!data) return;
    data->p_b = Vec(p);
    if (!part || !body) return;
    bodyB = body;
    data->SetKnot2(part->partData ? part->partData->pid : 0, part->GetBodyId(body),
                   body->position(), body->rotation(),
                   {p.x, p.y, body->object()->transform.position().z});
}

void RopeKnots::LateUpdate() {
    // Once both knots are tied the rope draws itself.
    if (bodyB || !data) return;
    auto* line = object()->GetComponent<LineRenderer>();
    if (!line) return;
    Rigidbody2D* a = bodyA.get();
    if (!a) {
        line->visible = false;
        return;
    }
    // The stored offset is turned into a world point from the body's present pose, so the cord
    // stays attached when the body moves or turns.
    Vector2 k = RopeData::KnotPoint(data->anchorOffset1.get(), a->position(), a->rotation());
    Vector3 from{k.x, k.y, 0};
    line->visible = true;
    line->useWorldSpace = true;
    line->SetPositions({from, data->p_b ? data->p_b->ToVector3() : from});
}

}  // namespace bw
