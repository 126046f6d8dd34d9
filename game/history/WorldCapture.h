#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "game/records/WorldData.h"

namespace bw {

/// What a capture reads from the live world. The simulation controls fill it (after each part's
/// SaveState) and hand it to CaptureWorld; nothing here knows the scene.
struct CaptureSource {
    std::vector<std::shared_ptr<PartData>> parts;  ///< live records, in the engine's order
    /// Each joint's live record with the current position of its screw object.
    std::vector<std::pair<std::shared_ptr<JointData>, Vector3>> joints;
    std::vector<std::shared_ptr<RopeData>> ropes;  ///< live records
    std::vector<std::shared_ptr<LogicPartReference>> logicParts;
    std::vector<std::shared_ptr<LogicAndOrReference>> logicGates;
    std::vector<std::shared_ptr<LogicConnection>> logicConnections;
    int32_t environmentDataId = 0;
    float zoom = 0;
    Vector2 cameraLocation;
    int32_t followingId = 0;  ///< pid of the followed part, 0 when none
};

/// Captures a project: parts and logic copied, joint and rope records shared with the live world
/// (each joint's centerPosition refreshed first), GlobalProjectID and VersionNumber 0.
/// With `previous` (the last undo step), a part whose record has not changed since keeps that
/// step's copy instead of a new one: steps share what they have in common, and the captured
/// graph reads and encodes exactly as a fresh copy would.
std::shared_ptr<WorldData> CaptureWorld(const CaptureSource& source,
                                        const WorldData* previous = nullptr);

/// True when `copy` holds exactly what `live.Copy()` would (floats compared bit for bit, so
/// that a shared copy saves byte for byte like a fresh one).
bool SameAsCopy(const PartData& live, const PartData& copy);

/// Bytes a part record occupies in memory: objects, the control blocks of its shared records,
/// strings and arrays by capacity (an estimate good to a few per cent).
size_t RecordBytes(const PartData& d);
/// Bytes of a captured step that are its own: the step object, its logic and its part list;
/// part records are counted apart because steps share them.
size_t StepFrameBytes(const WorldData& w);

/// A copy of a captured step to hand to a restore: the restore takes part and logic records
/// into the live world, which then changes them, so the history must keep its own. Joint and
/// rope records stay shared, as in every capture.
std::shared_ptr<WorldData> CopyForRestore(const WorldData& step);

}  // namespace bw
