#pragma once
#include "engine/math/Vector3.h"
#include "engine/scene/Object.h"
#include "game/parts/common/PressTarget.h"

namespace bw {

class Part;

/// An engine's side of the drive belt the editor draws from its torque handle to a wheel. The
/// engine part derives from it and keeps its three belt pieces: engine-side, middle, far end.
/// A press on the handle (its collider tagged "TorqueHandle") hands the pointer to the torque tool.
class TorqueConnector : public PressTarget {
public:
    /// Longest belt, world units.
    float maxDistance = 5;
    Ref<Object> engineSide, middle, effectorSide;

    /// The belt is being drawn (true at the press on the handle, false at the release).
    virtual void SetHandlingConnection(bool /*on*/) {}
    /// The part under the belt's end (null: none).
    virtual void PartSelected(Part* /*p*/) {}

    bool TakesPressOn(const Object& hit) const override { return hit.tag == "TorqueHandle"; }
    std::string PressTool() const override { return "torque"; }
    void Pressed() final { SetHandlingConnection(true); }
    void Released() final { SetHandlingConnection(false); }
};

/// Lays the belt from the engine-side piece to the pointer `pointer`: the far end is put at the
/// pointer with the engine side's depth, at most `maxDistance` away; the engine-side and middle
/// pieces face it, the far piece faces back and is turned over, the middle piece stretches.
/// Returns the far end's world point.
Vector3 LayBelt(TorqueConnector& engine, Vector3 pointer);

}  // namespace bw
