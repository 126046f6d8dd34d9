#pragma once
#include <memory>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/tasks/Task.h"
#include "game/records/JointData.h"

namespace bw {

class LineRenderer;
class MeshRenderer;
class Object;

/// The visible side of one joint, on its screw object: the allowed angle range drawn as a fan,
/// a small disc marking the joint, breakability of its hinges, and removal of the whole joint
/// once any of its hinges is gone.
class DynamicJoint : public Component {
public:
    std::shared_ptr<JointData> jointData;
    /// Draws the angle range (local space, on a child object).
    Ref<LineRenderer> lineRenderer;
    /// The disc marking the joint (a child object of constant world size).
    Ref<Object> circlePlane;
    /// Handles are shown (the world is paused).
    bool _displayHandles = true;
    /// The joint is being removed.
    bool killself = false;

    /// Takes the record and redisplays the handles with the current `_displayHandles`.
    void SetData(std::shared_ptr<JointData> joint);
    std::shared_ptr<JointData> GetData() const { return jointData; }
    /// Shows (recomputing the range first) or hides the fan and the disc.
    void DisplayHandles(bool show);
    /// Rebuilds the fan: the origin, one point per 4° step inside the limits, the origin again.
    void CalculateAngularBoundsDisplay();
    /// Break force and torque of every hinge: connected body's mass × 2500, or 500000.
    void SetBreakable(bool breakable);
    /// Puts the record's motor and limits on the hinges.
    void ForceSettings();
    /// Releases the identifiers, destroys every hinge and the joint object.
    void DestroySelf();

    /// The fan's points for limits in degrees, before the closing origin (exposed for the view).
    static std::vector<Vector3> FanPoints(float limitLow, float limitHigh);

    void Awake() override;
    void OnDestroy() override;

private:
    /// Everything of the removal but the object itself; runs once.
    void Dismantle();
    Task WatchHinges();
    bool dismantled_ = false;
};

}  // namespace bw
