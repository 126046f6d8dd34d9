#pragma once
#include "engine/math/Vector2.h"

namespace bw {

class Rigidbody2D;
class TargetJoint2D;
struct PartSetting;

/// A body held at a point by a target joint, as hovering parts hold theirs. While `hold` is
/// true the joint pulls toward `target`; the step a hold begins, `target` becomes where the body
/// is (so a part placed while editing holds where it stands when play runs). A 2D move control
/// (each axis clamped to −1..1, a value that is not a number counts as 0) then shifts the point
/// by `speed` per step. Returns whether it holds.
bool StepPointHold(TargetJoint2D& joint, const Rigidbody2D& body, Vector2& target, bool hold,
                   const PartSetting* move, float speed);

}  // namespace bw
