#pragma once
#include <functional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/tasks/Task.h"

namespace bw {

class DynamicJoint;
class EasySlider;
class Part;
class SlidingWindow;
class ToggleButton;

/// Edits one joint: its name, motor (on or off, speed) and angle limits (on or off, low and
/// high, degrees), or deletes it. Opened by a tap on a joint with the joint tool while paused;
/// every edit reaches each hinge of the joint. Window "Edit Joint"; controls "Joint Name",
/// "Joint Motor", "Joint Limits", "Joint Speed", "Joint Low", "Joint High", "Delete Joint",
/// "Close Joint Panel".
class EditJointPanel : public Component {
public:
    /// The live panel, or null.
    static EditJointPanel* instance;
    /// Ranges of the sliders: motor speed in degrees/s, limits in degrees.
    static constexpr float kSpeedMin = -1000, kSpeedMax = 1000, kLimitMin = 0, kLimitMax = 360;

    Ref<DynamicJoint> dynamicJoint;
    Ref<SlidingWindow> slidingWindow;
    /// What the name field shows.
    std::string nameInputField;
    Ref<ToggleButton> useMotorToggle, useLimitsToggle;
    /// The motor speed controls and the two limit controls (shown with their toggle).
    Ref<Object> motorLimitsObj, limitLowObj, limitHighObj;
    Ref<EasySlider> motorSpeedSlider, limitLowSlider, limitHighSlider;
    /// The part that holds the joint object (highlighted while the panel is open).
    Ref<Part> jointPart;
    /// Records an undo step (unset: none).
    std::function<void()> addSave;
    /// Selects the joint tool again, with the sub-choice the tool bar has (unset: nothing).
    std::function<void()> backToJointTool;

    /// Opens the panel on the joint; none leaves it closed.
    void SetJoint(DynamicJoint* joint);
    void SetName(const std::string& s);
    void ToggleUseMotor(bool on);
    void ToggleUseLimits(bool on);
    void SetMotorSpeed(float f);
    /// The low limit, cut to at most the high one.
    void SetLimitsLow(float f);
    /// The high limit, raised to at least the low one.
    void SetLimitsHigh(float f);
    /// Removes the joint with its pairs, hinges and identifiers, and records an undo step.
    void DestroyJoint();
    /// Closes the panel; the joint tool is chosen again at the end of the frame.
    void Close();
    /// The panel is showing.
    bool IsOpen() const;

    void Awake() override;
    /// A joint that broke or went with its part while shown closes the panel.
    void Update() override;
    void OnDestroy() override;
    ~EditJointPanel() override;

private:
    /// Puts the record's motor and limits on every hinge.
    void Apply();
    void Hide();
    void Deselect();
    Task ReturnToJointTool();
};

}  // namespace bw
