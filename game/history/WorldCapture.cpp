#include "game/history/WorldCapture.h"

namespace bw {

std::shared_ptr<WorldData> CaptureWorld(const CaptureSource& s) {
    std::vector<std::shared_ptr<PartData>> parts;
    parts.reserve(s.parts.size());
    for (const auto& p : s.parts)
        if (p) parts.push_back(p->Copy());

    // Joints and ropes are shared, not copied: an undo step holds the live records.
    std::vector<std::shared_ptr<JointData>> joints;
    joints.reserve(s.joints.size());
    for (const auto& [j, position] : s.joints) {
        if (!j) continue;
        j->centerPosition = SerializableVector3::From(position);
        joints.push_back(j);
    }
    std::vector<std::shared_ptr<RopeData>> ropes;
    for (const auto& r : s.ropes)
        if (r) ropes.push_back(r);

    auto logic = std::make_shared<LogicData>();
    for (const auto& r : s.logicParts)
        if (r) logic->PartReferences.push_back(r->MakeCopy());
    for (const auto& g : s.logicGates)
        if (g) logic->AndOrReferences.push_back(g->MakeCopy());
    for (const auto& c : s.logicConnections)
        if (c) logic->Connections.push_back(c->MakeCopy());

    return std::make_shared<WorldData>(s.followingId, std::move(parts), std::move(logic),
                                       std::move(joints), std::move(ropes), s.environmentDataId,
                                       s.zoom, s.cameraLocation, 0);
}

std::shared_ptr<WorldData> CopyForRestore(const WorldData& step) {
    auto out = std::make_shared<WorldData>(step);
    for (auto& p : out->partsData)
        if (p) p = p->Copy();
    if (step.cameraLocation) out->cameraLocation = step.cameraLocation->MakeCopy();
    if (step.logicData) {
        auto logic = std::make_shared<LogicData>();
        for (const auto& r : step.logicData->PartReferences)
            logic->PartReferences.push_back(r ? r->MakeCopy() : nullptr);
        for (const auto& g : step.logicData->AndOrReferences)
            logic->AndOrReferences.push_back(g ? g->MakeCopy() : nullptr);
        for (const auto& c : step.logicData->Connections)
            logic->Connections.push_back(c ? c->MakeCopy() : nullptr);
        out->logicData = std::move(logic);
    }
    return out;
}

}  // namespace bw
