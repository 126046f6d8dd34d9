#pragma once
#include <cstdint>
#include <vector>

namespace bw {

/// The saved half of one pair of parts held together by a joint; the hinge itself and the
/// links to parts and bodies belong to the joints subsystem.
class JointPartPair {
public:
    int32_t joint_pair_id = -1;  ///< pair identifier (kind digit 3); -1 before one is given
    int32_t part_id_a = 0;
    int32_t part_id_b = 0;
    int32_t body_id_a = 0;  ///< position of the joined body in part A's body list
    int32_t body_id_b = 0;
    std::vector<int32_t> collider_ids_a;  ///< positions of part A's colliders under the tap
    std::vector<int32_t> collider_ids_b;
    bool joint_created = false;  ///< carried unchanged; never set by this program
};

}  // namespace bw
