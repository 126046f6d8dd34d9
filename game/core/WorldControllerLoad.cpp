#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "engine/platform/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "game/core/Part.h"
#include "game/core/PrefabController.h"
#include "game/core/RopeLink.h"
#include "game/core/WorldController.h"

namespace bw {

// Restoring matches by identifier through hash indexes built once per call, so loading and undo
// stay linear in the size of the project; the order of every visible effect is that of the
// nested searches it replaces (world parts in creation order, records in file order).
void WorldController::LoadSave(const std::shared_ptr<WorldData>& worldData) {
    if (!worldData || worldData->partsData.empty()) return;
    WorldData& data = *worldData;
    if (data.environmentDataId != EnvironmentId) SetEnvironment(data.environmentDataId);
    if (setCamera) {
        Vector2 at = data.cameraLocation ? data.cameraLocation->ToVector2() : Vector2{};
        setCamera(data.zoom, at);
    }

    // Parts: bring the ones the project still holds to their records, remove the others.
    // (pid, file position) sorted once: a search per part instead of a scan of every record.
    // Sorted arrays rather than hash maps keep large projects cache-friendly.
    std::vector<std::pair<int, size_t>> recordsByPid;
    recordsByPid.reserve(data.partsData.size());
    for (size_t i = 0; i < data.partsData.size(); ++i)
        if (data.partsData[i]) recordsByPid.emplace_back(data.partsData[i]->pid, i);
    std::sort(recordsByPid.begin(), recordsByPid.end());
    std::vector<Part*> existing = Parts();
    std::vector<int> worldPids;
    worldPids.reserve(existing.size());
    std::vector<Part*> unmatched;
    for (Part* p : existing) {
        int pid = p->partData ? p->partData->pid : -1;
        worldPids.push_back(pid);
        auto it = std::lower_bound(recordsByPid.begin(), recordsByPid.end(), std::make_pair(pid, size_t{0}));
        if (it == recordsByPid.end() || it->first != pid) {
            unmatched.push_back(p);
            continue;
        }
        for (; it != recordsByPid.end() && it->first == pid; ++it) p->RestoreFromData(data.partsData[it->second]);
    }
    std::sort(worldPids.begin(), worldPids.end());
    for (Part* p : unmatched) p->DoDestroy();

    // Parts only in the project appear, frozen once their initialisation has run.
    std::vector<Ref<Part>> created;
    for (auto& r : data.partsData) {
        if (!r || std::binary_search(worldPids.begin(), worldPids.end(), r->pid)) continue;
        Vector3 at;
        if (!r->lastPositions.empty() && r->lastPositions[0]) at = r->lastPositions[0]->ToVector3();
        Part* p = CreatePart(r->PartPrefab, at);
        if (!p) continue;
        p->RestoreFromData(r);
        created.push_back(p);
    }
    StartTask(SetNewPlayStates(std::move(created)));

    // Ropes: only their presence is reconciled.
    std::unordered_set<int> dataRopeIds;
    for (auto& r : data.ropesData)
        if (r) dataRopeIds.insert(r->rope_id);
    std::vector<std::shared_ptr<RopeData>> keptRopes;
    std::unordered_set<int> listRopeIds;
    std::vector<RopeLink*> ropeObjects;
    bool ropeObjectsFound = false;
    for (auto& r : ropesDataList) {
        if (!r) continue;
        if (dataRopeIds.count(r->rope_id)) {
            keptRopes.push_back(r);
            listRopeIds.insert(r->rope_id);
            continue;
        }
        RemoveUsedID(r->rope_id);
        if (!ropeObjectsFound) {
            ropeObjects = scene()->FindAll<RopeLink>();
            ropeObjectsFound = true;
        }
        for (RopeLink* link : ropeObjects) {
            if (link->data != r || link->object()->destroyPending()) continue;
            if (Part* a = link->partA.get()) link->PartGone(*a);
            if (Part* b = link->partB.get()) link->PartGone(*b);
            scene()->Destroy(link->object());
        }
    }
    ropesDataList = std::move(keptRopes);
    std::vector<std::shared_ptr<RopeData>> newRopes;
    for (auto& r : data.ropesData) {
        if (!r || !listRopeIds.insert(r->rope_id).second) continue;
        ropesDataList.push_back(r);
        newRopes.push_back(r);
    }
    auto* prefabs = PrefabController::instance;
    for (auto& r : newRopes) {
        if (!prefabs || !prefabs->RopePrefab.build) {
            Log::Line("No rope template; rope " + std::to_string(r->rope_id) + " left unbuilt");
            continue;
        }
        Object* o = scene()->Instantiate(prefabs->RopePrefab);
        if (auto* link = o->GetComponent<RopeLink>()) link->BuildFromData(r);
    }

    // Joints: likewise.
    std::unordered_set<int> dataJointIds;
    for (auto& j : data.jointsData)
        if (j) dataJointIds.insert(j->joint_id);
    std::vector<std::shared_ptr<JointData>> keptJoints;
    std::unordered_set<int> listJointIds;
    for (auto& j : jointsDataList) {
        if (!j) continue;
        if (dataJointIds.count(j->joint_id)) {
            keptJoints.push_back(j);
            listJointIds.insert(j->joint_id);
            continue;
        }
        RemoveUsedID(j->joint_id);
        jointLinks->DestroyJoint(*j);
    }
    jointsDataList = std::move(keptJoints);
    std::vector<std::shared_ptr<JointData>> newJoints;
    for (auto& j : data.jointsData) {
        if (!j || !listJointIds.insert(j->joint_id).second) continue;
        jointsDataList.push_back(j);
        newJoints.push_back(j);
    }
    for (auto& j : newJoints) jointLinks->BuildJoint(*scene(), j);

    if (data.FollowingID > 0 && followPart)
        if (Part* p = GetPartById(data.FollowingID)) followPart(p);
    if (data.logicData && takeLogic) takeLogic(data.logicData);
}

Task WorldController::SetNewPlayStates(std::vector<Ref<Part>> parts) {
    co_await EndOfFrame();
    for (auto& p : parts) {
        if (!p) continue;
        // A restore outside the frame's update may end the frame before the part's Start.
        p->Init();
        p->SetPlayState(PlayState::Pause, false, false);
    }
}

}  // namespace bw
