#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/records/JointPartPair.h"
#include "game/records/NewJointType.h"
#include "game/records/SerializableVector3.h"

namespace bw {

/// The saved record of one joint: its part pairs, position, kind, motor and limits.
class JointData {
public:
    int32_t joint_id = 0;  ///< joint identifier (kind digit 2)
    std::vector<std::shared_ptr<JointPartPair>> part_pair_list;
    std::shared_ptr<SerializableVector3> centerPosition;  ///< the screw object's position
    NewJointType jointType = NewJointType::Screw;
    std::optional<std::string> JointName = std::string();  ///< shown in the joint selector
    bool _useMotor = false;
    float _motorSpeed = 10;
    bool _useLimits = false;
    float _limitLow = 0;     ///< degrees
    float _limitHigh = 360;  ///< degrees
};

}  // namespace bw
