#pragma once
#include <functional>

#include "engine/scene/Component.h"

namespace bw {

class ClickController;
class Part;
class Rigidbody2D;
class TargetJoint2D;
class WorldController;

/// Drags the part under the pointer, playing or paused: a target joint at the grabbed point of
/// the pressed body follows the pointer every physics step, and the world's grab mode decides
/// whether the part may turn, move or both.
class MouseJoint : public Component {
public:
    Ref<TargetJoint2D> targetJoint;
    Ref<WorldController> world;
    Ref<ClickController> clickController;
    /// The dragged part and its pressed body, or null.
    Ref<Part> holding;
    Ref<Rigidbody2D> holdingBody;
    /// Records an undo step (the simulation controls set it; unset: none is recorded).
    std::function<void()> addSave;

    /// Ends any drag, then drags `h` by `body` (null `h` only ends the drag; null `body` marks
    /// the part held without pulling it).
    void SetHolding(Part* h, Rigidbody2D* body);
    /// Ends the drag and hands the part back to the world's play state; a drag held over 0.25 s
    /// records an undo step.
    void Release();

    void FixedUpdate() override;
};

}  // namespace bw
