#pragma once
#include <cstdint>
#include <memory>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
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

    /// Ties knot 1 at world point `p` on a body at `bodyPos` turned `bodyDeg` degrees, body
    /// `bodyId` of part `partId`: the kind, `p_a` and `anchorOffset1` (the identifier is left).
    void SetKnot1(RopeType type, int32_t partId, int32_t bodyId, Vector2 bodyPos, float bodyDeg,
                  Vector3 p);
    /// Ties knot 2 likewise; the rope becomes as long as the straight line between its knots.
    void SetKnot2(int32_t partId, int32_t bodyId, Vector2 bodyPos, float bodyDeg, Vector3 p);
    /// A knot's offset: (body position - knot point) in the body's unturned frame.
    static std::shared_ptr<SerializableVector3> AnchorOffset(Vector2 bodyPos, float bodyDeg,
                                                             Vector3 p);
    /// The world point of a knot with `offset` on a body at `bodyPos` turned `bodyDeg`.
    static Vector2 KnotPoint(const SerializableVector3* offset, Vector2 bodyPos, float bodyDeg);
    /// The joint anchor in the body's local frame: -offset divided by the body's local scale.
    /// A scale axis that is 0 or not finite divides by 1, so the rope still ties at the knot.
    static Vector2 JointAnchor(const SerializableVector3* offset, Vector3 scale);

    /// A field-by-field copy: anchor offsets copied deeply, knot points shared.
    std::shared_ptr<RopeData> Copy() const;
};

}  // namespace bw
