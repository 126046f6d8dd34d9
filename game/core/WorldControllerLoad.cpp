#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "engine/platform/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "game/core/Part.h"
#include "game/core/PrefabController.h"
#include "game/core/RopeLink.h"
#include "game/core/SimulationLimits.h"
#include "game/core/WorldController.h"

namespace bw {

namespace {

// The records that SimulationLimits can make safe, in order; each other one logged and counted.
template <class R>
std::vector<std::shared_ptr<R>> KeepSafe(const std::vector<std::shared_ptr<R>>& records,
                                         const char* kind, int32_t R::*id, int& skipped) {
    std::vector<std::shared_ptr<R>> kept;
    kept.reserve(records.size());
    for (const auto& r : records) {
        std::string why;
        if (r && !SimulationLimits::MakeSafe(*r, &why)) {
            Log::Line(std::string(kind) + " " + std::to_string((*r).*id) + " not restored: " + why);
            ++skipped;
            continue;
        }
        kept.push_back(r);
    }
    return kept;
}

}  // namespace

// Restoring matches by identifier through hash indexes built once per call, so loading and undo
// stay linear in the size of the project; the order of every visible effect is that of the
// nested searches it replaces (world parts in creation order, records in file order).
WorldController::LoadReport WorldController::LoadSave(const std::shared_ptr<WorldData>& worldData) {
    if (!worldData || worldData->partsData.empty()) return {};
    WorldData& data = *worldData;
    LoadReport report;
    rewindPointStale = true;  // undo, redo and loads are edits: play records a new rewind point
    SimulationLimits::MakeSafe(data);
    // Records that no safe value exists for are left out of the whole restore. Part records are
    // made safe one by one just before they are restored, so that a large project's records are
    // read while they are still in the cache instead of in a pass of their own.
    auto jointsData =
        KeepSafe(data.jointsData, "Joint", &JointData::joint_id, report.jointsSkipped);
    auto ropesData = KeepSafe(data.ropesData, "Rope", &RopeData::rope_id, report.ropesSkipped);
    lastLoad = report;
    const std::vector<std::shared_ptr<PartData>>& partsData = data.partsData;
    enum : char { kUnchecked, kSafe, kRefused };
    std::vector<char> safety(partsData.size(), kUnchecked);
    std::vector<std::pair<size_t, std::string>> refusals;  // by file position, logged in order
    auto safe = [&](size_t i) {
        if (safety[i] == kUnchecked) {
            std::string why;
            if (SimulationLimits::MakeSafe(*partsData[i], &why)) {
                safety[i] = kSafe;
            } else {
                safety[i] = kRefused;
                refusals.emplace_back(
                    i, "Part " + std::to_string(partsData[i]->pid) + " not restored: " + why);
                ++report.partsSkipped;
            }
        }
        return safety[i] == kSafe;
    };

    if (data.environmentDataId != EnvironmentId) SetEnvironment(data.environmentDataId);
    if (setCamera) {
        Vector2 at = data.cameraLocation ? data.cameraLocation->ToVector2() : Vector2{};
        setCamera(data.zoom, at);
    }

    // Parts: bring the ones the project still holds to their records, remove the others.
    // (pid, file position) sorted once: a search per part instead of a scan of every record.
    // Sorted arrays rather than hash maps keep large projects cache-friendly.
    std::vector<std::pair<int, size_t>> recordsByPid;
    recordsByPid.reserve(partsData.size());
    for (size_t i = 0; i < partsData.size(); ++i)
        if (partsData[i]) recordsByPid.emplace_back(partsData[i]->pid, i);
    std::sort(recordsByPid.begin(), recordsByPid.end());
    // The list as it stands; a part is read only when its turn comes (one left by an earlier
    // restore of this loop is skipped).
    std::vector<Part*> existing;
    existing.reserve(parts_.size());
    for (Part* p : parts_)
        if (p) existing.push_back(p);
    // Records whose identifier a world part holds (or that cannot be restored), by file
    // position: the others make new parts below, without a second pass over every record.
    std::vector<char> taken(partsData.size(), 0);
    std::vector<Part*> unmatched;
    for (Part* p : existing) {
        if (p->object()->destroyPending()) continue;
        int pid = p->partData ? p->partData->pid : -1;
        auto it = std::lower_bound(recordsByPid.begin(), recordsByPid.end(),
                                   std::make_pair(pid, size_t{0}));
        bool restored = false;
        for (; it != recordsByPid.end() && it->first == pid; ++it) {
            taken[it->second] = 1;
            if (!safe(it->second)) continue;
            p->RestoreFromData(partsData[it->second]);
            restored = true;
        }
        if (!restored) unmatched.push_back(p);
    }
    for (Part* p : unmatched) p->DoDestroy();

    // Parts only in the project appear, frozen once their initialisation has run.
    // Two live parts never share an identifier: a record the file lists twice (the same object)
    // makes one part, and a second record with a taken identifier gets a fresh one.
    std::vector<Ref<Part>> created;
    std::unordered_map<int, const PartData*> createdPids;
    for (size_t i = 0; i < partsData.size(); ++i) {
        auto r = partsData[i];
        if (!r || taken[i] || !safe(i)) continue;
        if (auto [it, fresh] = createdPids.emplace(r->pid, r.get()); !fresh) {
            if (it->second == r.get()) {
                Log::Line("Part " + std::to_string(r->pid) + " is listed twice; restored once");
                continue;
            }
            int pid = GenerateUniqueID("part");
            Log::Line("Part " + std::to_string(r->pid) +
                      " is used by two records; the second becomes " + std::to_string(pid));
            r = r->Copy();
            r->pid = pid;
            createdPids.emplace(pid, r.get());
        }
        Vector3 at;
        if (!r->lastPositions.empty() && r->lastPositions[0]) at = r->lastPositions[0]->ToVector3();
        Part* p = CreatePart(r->PartPrefab, at);
        if (!p) {
            ++report.partsUnbuildable;
            continue;
        }
        p->RestoreFromData(r);
        created.push_back(p);
    }
    std::sort(refusals.begin(), refusals.end());
    for (const auto& [position, line] : refusals) Log::Line(line);
    if (report.total() > 0)
        Log::Line("Restore left out " + std::to_string(report.partsSkipped) + " parts, " +
                  std::to_string(report.jointsSkipped) + " joints and " +
                  std::to_string(report.ropesSkipped) + " ropes that cannot be simulated safely");
    StartTask(SetNewPlayStates(std::move(created)));

    // Ropes: only their presence is reconciled.
    std::unordered_set<int> dataRopeIds;
    for (auto& r : ropesData)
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
    for (auto& r : ropesData) {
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
    for (auto& j : jointsData)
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
    for (auto& j : jointsData) {
        if (!j || !listJointIds.insert(j->joint_id).second) continue;
        jointsDataList.push_back(j);
        newJoints.push_back(j);
    }
    for (auto& j : newJoints) jointLinks->BuildJoint(*scene(), j);

    if (data.FollowingID > 0 && followPart)
        if (Part* p = GetPartById(data.FollowingID)) followPart(p);
    if (data.logicData && takeLogic) takeLogic(data.logicData);
    lastLoad = report;
    return report;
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
