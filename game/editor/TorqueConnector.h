#pragma once
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace bw {

class Part;

/// An engine's side of the drive belt the editor draws from its torque handle to a wheel. The
/// engine part derives from it and keeps its three belt pieces: engine-side, middle, far end.
class TorqueConnector : public Component {
public:
    /// Longest belt, world units.
    float maxDistance = 5;
    Ref<Object> engineSide, middle, effectorSide;

    /// The belt is being drawn (true at the press on the handle, false at the release).
    virtual void SetHandlingConnection(bool /*on*/) {}
    /// The part under the belt's end (null: none).
    virtual void PartSelected(Part* /*p*/) {}
};

/// Lays the belt from the engine-side piece to the pointer `pointer`: the far end is put at the
/// pointer with the engine side's depth, at most `maxDistance` away; the engine-side and middle
/// pieces face it, the far piece faces back and is turned over, the middle piece stretches.
/// Returns the far end's world point.
Vector3 LayBelt(TorqueConnector& engine, Vector3 pointer);

}  // namespace bw
