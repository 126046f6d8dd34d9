#pragma once
#include <cstdint>
#include <memory>

#include "game/records/RopeType.h"
#include "game/records/SerializableVector3.h"

namespace bw {

/// The saved record of one rope: the two tied parts and bodies, tie points, length and kind.
class RopeData {
public:
    int32_t rope_id = 0;  ///< rope identifier (kind digit 4)
    int32_t part_a_id = 0;
    int32_t part_b_id = 0;
    int32_t body_a_id = 0;
    int32_t body_b_id = 0;
    std::shared_ptr<SerializableVector3> anchorOffset1;  ///< tie point relative to body A
    std::shared_ptr<SerializableVector3> anchorOffset2;  ///< tie point relative to body B
    float maxDistance = 0;                               ///< rope length, world units
    RopeType ropeType = RopeType::Rope;
    /// World knot points while the rope tools tie it, shared by copies. Run time only: project
    /// files write them absent.
    std::shared_ptr<SerializableVector3> p_a;
    std::shared_ptr<SerializableVector3> p_b;

    /// A field-by-field copy: anchor offsets copied deeply, knot points shared.
    std::shared_ptr<RopeData> Copy() const;
};

}  // namespace bw
