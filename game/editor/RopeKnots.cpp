#include "game/editor/RopeKnots.h"

#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/Object.h"
#include "game/core/Part.h"
#include "game/core/WorldController.h"

namespace bw {

namespace {

std::shared_ptr<SerializableVector3> Vec(Vector3 v) { return std::make_shared<SerializableVector3>(v.x, v.y, v.z); }

}  // namespace

void RopeKnots::SetKnot1(RopeType type, Part& part, Rigidbody2D& body, Vector3 p) {
    data = std::make_shared<RopeData>();
    data->ropeType = type;
    if (auto* w = WorldController::instance) data->rope_id = w->GenerateUniqueID("rope");
    data->part_a_id = part.partData ? part.partData->pid : 0;
    data->body_a_id = part.GetBodyId(&body);
    // Knots are kept in the tied body's own frame, as the rope reads them back.
    data->anchorOffset1 = Vec(body.object()->transform.InverseTransformPoint(p));
    data->p_a = Vec(p);
    data->p_b = Vec(p);
    bodyA = &body;
}

void RopeKnots::SetKnot2(Part* part, Rigidbody2D* body, Vector3 p) {
    if (!data) return;
    data->p_b = Vec(p);
    if (!part || !body) return;
    bodyB = body;
    data->part_b_id = part->partData ? part->partData->pid : 0;
    data->body_b_id = part->GetBodyId(body);
    data->anchorOffset2 = Vec(body->object()->transform.InverseTransformPoint(p));
    Vector3 a = data->p_a ? data->p_a->ToVector3() : p;
    data->maxDistance = (p - a).magnitude();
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
    Vector3 from = a->object()->transform.TransformPoint(data->anchorOffset1 ? data->anchorOffset1->ToVector3() : Vector3{});
    line->visible = true;
    line->useWorldSpace = true;
    line->SetPositions({from, data->p_b ? data->p_b->ToVector3() : from});
}

}  // namespace bw
