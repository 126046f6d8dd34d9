#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Vector2.h"
#include "game/records/JointData.h"
#include "game/records/LogicData.h"
#include "game/records/PartData.h"
#include "game/records/RopeData.h"
#include "game/records/SerializableVector2.h"

namespace bw {

/// The root of a captured project: camera, environment, parts, joints, ropes and logic. The same
/// graph is an undo step, a project file and an upload. Array entries read from a file may be null.
class WorldData {
public:
    int32_t environmentDataId = 0;
    float zoom = 0;
    std::shared_ptr<SerializableVector2> cameraLocation;
    int32_t FollowingID = 0;  ///< pid of the followed part, 0 when none
    std::vector<std::shared_ptr<PartData>> partsData;
    std::vector<std::shared_ptr<JointData>> jointsData;
    std::vector<std::shared_ptr<RopeData>> ropesData;
    std::shared_ptr<LogicData> logicData;
    int32_t GlobalProjectID = 0;  ///< set only in a published file
    int32_t VersionNumber = 0;    ///< never set by this program

    WorldData() = default;
    /// The capture constructor; `g_id` is not kept, so GlobalProjectID stays 0.
    WorldData(int32_t f, std::vector<std::shared_ptr<PartData>> pData,
              std::shared_ptr<LogicData> lData, std::vector<std::shared_ptr<JointData>> jData,
              std::vector<std::shared_ptr<RopeData>> rData, int32_t eid, float z, Vector2 p,
              int32_t g_id);
};

}  // namespace bw
