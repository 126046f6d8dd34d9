#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "game/records/JointData.h"
#include "game/records/NewJointType.h"

namespace bw {

class Collider2D;
class Rigidbody2D;
class Scene;
class SlidingWindow;
class ToggleButton;
class TextLabel;
class RopeData;

/// The joint panel ("Select Joint Type", then taps where parts overlap) and the one way joints
/// are made under the pointer, shared with the editor's joint tool.
class JointHelper : public Component {
public:
    /// The live panel, or null.
    static JointHelper* instance;

    /// Makes a joint where the player tapped: a joint object from the screw template, a record
    /// joining every two distinct parts among `colliders` directly (one pair each, bodies from
    /// `bodies`), appended to the world's `jointsDataList`, its hinges built and record and object
    /// linked both ways. `type` Screw or Wheel builds hinges; a centred wheel is stored as Wheel.
    /// Motor and limits are not forced. Needs the world and the screw template; null otherwise.
    /// Colliders that belong to no part are skipped (a tap over one part builds a record with no
    /// pair, which stays). Feedback, counting and the undo step are the caller's.
    static std::shared_ptr<JointData> CreateJoint(Scene& scene, NewJointType type,
                                                  const std::vector<Rigidbody2D*>& bodies,
                                                  const std::vector<Collider2D*>& colliders,
                                                  Vector2 center);
    /// Every joint object in the scene: breakable (hinge break force and torque = connected body's
    /// mass × 2500) or held (500000). What the tool bar's joints-break toggles call.
    static void SetAllBreakable(Scene& scene, bool breakable);

    // The panel.
    Ref<SlidingWindow> jointTypesWindow, instructionsWindow;
    Ref<TextLabel> instructionsText, ropeTypeText, barTypeText;
    /// Joints are made at the centre of the tapped part when on.
    Ref<ToggleButton> autoCenterToggle;
    NewJointType newJointType = NewJointType::Screw;
    /// Taps are being taken.
    bool jointing = false;
    /// A rope waiting for its second knot (ropes come with the rope subsystem).
    std::shared_ptr<RopeData> ropeData;
    int ropeType = 0;
    /// Records an undo step after a joint is made (the simulation controls set it).
    std::function<void()> addSave;
    /// Shows a feedback line to the player (the errors panel sets it; unset: the log).
    std::function<void(const std::string&)> feedback;
    /// Shows a composed line (a phrase pattern with "{0}" and its values) so the pattern can be
    /// translated; unset: `feedback` gets the filled English line.
    std::function<void(const std::string&, const std::vector<std::string>&)> composedFeedback;
    /// The pointer's world point and whether its press is taken by something else.
    std::function<Vector2()> pointerWorld;
    std::function<bool()> inputsSuppressed;

    /// Opens the panel at "Select Joint Type".
    void ShowHelper();
    /// Closes the panel and forgets a half-made rope.
    void Cancel();
    /// 0 Screw, 1 Rope, 2 Wheel; others keep the type. Starts taking taps.
    void SetNewJointType(int i);
    /// 0..4: Rope, Chain, Elastic, Bar, Spring; other values are ignored.
    void SetRopeType(int t);
    void SetRopeType(float f) { SetRopeType(static_cast<int>(f)); }
    /// Bar kinds after the first three rope kinds.
    void SetBarType(float f) { SetRopeType(static_cast<int>(f) + 3); }
    /// A tap of the panel at world point `p` (what a press runs while jointing).
    void Tap(Vector2 p);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    ~JointHelper() override;
};

}  // namespace bw
