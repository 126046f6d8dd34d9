/*
 * Treats joints as plain records: a joint is alive as long as the world lists it, and its parts
 * are looked up by id at each call. `BuildJoint` places the screw object and then gives both parts
 * of each pair the same shared pair record, which the other methods take as their key. Without a
 * world, lookups return null or an empty list.
 */
#include "game/core/JointLinks.h"

#include <algorithm>

#include "engine/platform/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "game/core/Part.h"
#include "game/core/PrefabController.h"
#include "game/core/WorldController.h"

namespace bw {

std::shared_ptr<JointData> JointLinks::JointOf(const JointPartPair& pair) {
    auto* world = WorldController::instance;
    if (!world) return nullptr;
    for (auto& j : world->jointsDataList) {
        // Compares addresses, not ids: a copy of a pair with equal fields belongs to no joint
        // here.
        if (!j) continue;
        for (auto& p : j->part_pair_list)
            if (p.get() == &pair) return j;
    }
    return nullptr;
}

bool JointLinks::HasLiveJoint(const JointPartPair& pair) { return JointOf(pair) != nullptr; }

Part* JointLinks::FirstPart(const JointPartPair& pair) {
    return WorldController::instance ? WorldController::instance->GetPartById(pair.part_id_a) : nullptr;
}

Part* JointLinks::SecondPart(const JointPartPair& pair) {
    return WorldController::instance ? WorldController::instance->GetPartById(pair.part_id_b) : nullptr;
}

void JointLinks::BuildJoint(Scene& scene, const std::shared_ptr<JointData>& joint) {
    if (!joint) return;
    auto* prefabs = PrefabController::instance;
    if (prefabs && prefabs->ScrewObjPrefab.build) {
        // A record without a saved centre puts its screw at the origin.
        Vector3 at = joint->centerPosition ? joint->centerPosition->ToVector3() : Vector3{};
        Object* screw = scene.Instantiate(prefabs->ScrewObjPrefab, at);
        screw->transform.SetLocalScale({1, 1, 1});
    }
    for (auto& pair : joint->part_pair_list) {
        if (!pair) continue;
        Part* a = FirstPart(*pair);
        Part* b = SecondPart(*pair);
        if (!a || !b) {
            Log::Line("Missing 1 or more parts");
            return;
        }
        // Both parts must hold this very pointer, since `RemoveJointPair` and `JointOf` compare by
        // identity. Adding it twice is harmless: `AddJointPartPair` skips one it already has.
        a->AddJointPartPair(pair);
        b->AddJointPartPair(pair);
    }
}

std::vector<std::pair<std::shared_ptr<JointData>, Vector3>> JointLinks::JointObjects(Scene& /*scene*/) {
    std::vector<std::pair<std::shared_ptr<JointData>, Vector3>> out;
    auto* world = WorldController::instance;
    if (!world) return out;
    for (auto& j : world->jointsDataList)
        if (j) out.emplace_back(j, j->centerPosition ? j->centerPosition->ToVector3() : Vector3{});
    return out;
}

}  // namespace bw
