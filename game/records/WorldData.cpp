/*
 * Assembles the root record of a project from pieces its caller has already captured.
 */
#include "game/records/WorldData.h"

namespace bw {

// The arrays are moved in, but their part, joint and rope records stay shared with other holders;
// only the camera position gets a new record.
WorldData::WorldData(int32_t f, std::vector<std::shared_ptr<PartData>> pData,
                     std::shared_ptr<LogicData> lData,
                     std::vector<std::shared_ptr<JointData>> jData,
                     std::vector<std::shared_ptr<RopeData>> rData, int32_t eid, float z, Vector2 p,
                     int32_t /*g_id*/)
    : environmentDataId(eid),
      zoom(z),
      cameraLocation(SerializableVector2::From(p)),
      FollowingID(f),
      partsData(std::move(pData)),
      jointsData(std::move(jData)),
      ropesData(std::move(rData)),
      logicData(std::move(lData)) {}

}  // namespace bw
