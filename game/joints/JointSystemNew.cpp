/*
 * Turns the bodies and colliders found at a point into a joint record. The colliders are reduced
 * to distinct parts, and every two parts get one pair that names its parts, bodies and colliders
 * by id, so that it can be saved. The live parts and bodies go into the system's links at the same
 * time. Hinges and the joint object are left to ConstructJoints, which finds parts and bodies
 * again from the stored ids.
 */
#include <algorithm>

#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/Object.h"
#include "game/core/Part.h"
#include "game/core/WorldController.h"
#include "game/joints/JointSystem.h"

namespace bw {

namespace {

// The position in a part's own collider list serves as the collider's id in the pair; -1 means it
// belongs to another part.
int IndexOf(const std::vector<Ref<Collider2D>>& list, const Collider2D* c) {
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == c) return static_cast<int>(i);
    return -1;
}

}  // namespace

std::shared_ptr<JointData> JointSystem::NewJoint(NewJointType type,
                                                 const std::vector<Rigidbody2D*>& bodies,
                                                 const std::vector<Collider2D*>& colliders,
                                                 Vector2 center) {
    auto* world = WorldController::instance;
    auto joint = std::make_shared<JointData>();
    joint->centerPosition = std::make_shared<SerializableVector3>(center.x, center.y, 0.f);
    joint->jointType = type;
    // Without a world there is no id source: the joint gets 0 and its pairs -1.
    joint->joint_id = world ? world->GenerateUniqueID("joint") : 0;

    // Distinct parts in the colliders' order.
    std::vector<Part*> parts;
    for (Collider2D* c : colliders) {
        Part* p = c ? c->object()->GetComponentInParent<Part>() : nullptr;
        if (p && std::find(parts.begin(), parts.end(), p) == parts.end()) parts.push_back(p);
    }

    // Both orders are compared because the double loop below meets each couple twice. Parts 1, 2
    // and 3 give (1,2), (1,3) and (2,3), while (2,1), (3,1) and (3,2) are skipped.
    auto joined = [&](const Part* p1, const Part* p2) {
        int a = p1->partData->pid, b = p2->partData->pid;
        return std::any_of(joint->part_pair_list.begin(), joint->part_pair_list.end(),
                           [&](auto& pr) {
                               return (pr->part_id_a == a && pr->part_id_b == b) ||
                                      (pr->part_id_a == b && pr->part_id_b == a);
                           });
    };
    // Keeps the order of `bodies`, so the first entry is the part's earliest body in the caller's
    // list.
    auto bodiesOf = [&](const Part* p) {
        std::vector<Rigidbody2D*> out;
        for (Rigidbody2D* rb : bodies) {
            if (!rb) continue;
            for (auto& own : p->partBodies)
                if (own.get() == rb) {
                    out.push_back(rb);
                    break;
                }
        }
        return out;
    };
    auto colliderIds = [&](const Part* p) {
        std::vector<int32_t> out;
        for (Collider2D* c : colliders)
            if (int i = IndexOf(p->partColliders, c); i >= 0) out.push_back(i);
        return out;
    };

    for (Part* p1 : parts) {
        for (Part* p2 : parts) {
            if (p1 == p2 || joined(p1, p2)) continue;
            std::vector<Rigidbody2D*> a = bodiesOf(p1), b = bodiesOf(p2);
            // A part that reached the tap only through a collider without its own body still
            // joins through its main body.
            Rigidbody2D* bodyA = a.empty() ? p1->GetBodyById(0) : a.front();
            Rigidbody2D* bodyB = b.empty() ? p2->GetBodyById(0) : b.front();
            auto pair = std::make_shared<JointPartPair>();
            pair->joint_pair_id = world ? world->GenerateUniqueID("joint pair") : -1;
            pair->part_id_a = p1->partData->pid;
            pair->part_id_b = p2->partData->pid;
            pair->body_id_a = p1->GetBodyId(bodyA);
            pair->body_id_b = p2->GetBodyId(bodyB);
            pair->collider_ids_a = colliderIds(p1);
            pair->collider_ids_b = colliderIds(p2);
            joint->part_pair_list.push_back(pair);
            PairLinks& l = LinksFor(pair, joint);
            l.part_a = p1;
            l.part_b = p2;
            l.bodyA = bodyA;
            l.bodyB = bodyB;
        }
    }
    return joint;
}

}  // namespace bw
