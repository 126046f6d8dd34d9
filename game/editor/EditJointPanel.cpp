/*
 * Binds the controls of a panel to the record of one DynamicJoint. SetJoint loads the record into
 * toggles, sliders and name field; after that the motor and limit setters write to the record
 * first and then call Apply, which makes the joint take it up through ForceSettings. The joint and
 * its highlighted part are held as Refs that can go empty, so methods look them up afresh, and
 * Update closes the panel once the joint is gone.
 */
#include "game/editor/EditJointPanel.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "game/core/Part.h"
#include "game/editor/EasySlider.h"
#include "game/joints/DynamicJoint.h"
#include "game/joints/JointSystem.h"
#include "game/shell/CanvasController.h"
#include "game/shell/SlidingWindow.h"
#include "game/shell/ToggleButton.h"

namespace bw {

EditJointPanel* EditJointPanel::instance = nullptr;

void EditJointPanel::Awake() {
    // A second panel removes its own object and leaves the first in charge. The comparisons with
    // this in OnDestroy and the destructor keep its end from clearing the live pointer.
    if (instance && instance != this) {
        scene()->Destroy(object());
        return;
    }
    instance = this;
}

void EditJointPanel::OnDestroy() {
    if (instance == this) instance = nullptr;
}

EditJointPanel::~EditJointPanel() {
    if (instance == this) instance = nullptr;
}

void EditJointPanel::Update() {
    DynamicJoint* j = dynamicJoint.get();
    // A joint marked killself or waiting to be destroyed counts as gone already, even if the Ref
    // still finds it.
    if (IsOpen() && (!j || j->killself || j->object()->destroyPending())) Close();
}

bool EditJointPanel::IsOpen() const { return slidingWindow && slidingWindow->shown(); }

void EditJointPanel::SetJoint(DynamicJoint* joint) {
    dynamicJoint = joint;
    if (!joint || !joint->jointData) {
        // Nothing to edit: an empty panel would only be in the way.
        Hide();
        return;
    }
    if (slidingWindow) slidingWindow->SlideIn();
    JointData& d = *joint->jointData;
    // Drops the highlight of the previous joint's part before jointPart is overwritten; otherwise
    // that part would stay selected.
    Deselect();
    // The part the joint object hangs from (body A of the pair that placed it).
    if (Part* p = joint->object()->GetComponentInParent<Part>()) {
        jointPart = p;
        p->SetSelected(true);
    }
    // Both flags are read before the toggles run, because the toggle methods write to this same
    // record.
    bool motor = d._useMotor, limits = d._useLimits;
    if (useMotorToggle) useMotorToggle->SetTo(motor);
    ToggleUseMotor(motor);
    if (useLimitsToggle) useLimitsToggle->SetTo(limits);
    ToggleUseLimits(limits);
    auto take = [](Ref<EasySlider>& s, float min, float max, float v) {
        if (!s) return;
        // The range comes first because ForceValue clamps to it: under the default 0 to 1, a limit
        // of 90 would become 1. Setting update by hand replaces the delayed start that Setup would
        // give.
        s->minValue = min;
        s->maxValue = max;
        s->ForceValue(v);
        s->update = true;
    };
    take(motorSpeedSlider, kSpeedMin, kSpeedMax, d._motorSpeed);
    take(limitLowSlider, kLimitMin, kLimitMax, d._limitLow);
    take(limitHighSlider, kLimitMin, kLimitMax, d._limitHigh);
    nameInputField = d.JointName.value_or("");
}

void EditJointPanel::SetName(const std::string& s) {
    nameInputField = s;
    if (DynamicJoint* j = dynamicJoint.get(); j && j->jointData) j->jointData->JointName = s;
}

void EditJointPanel::ToggleUseMotor(bool on) {
    if (motorLimitsObj) motorLimitsObj->SetActive(on);
    DynamicJoint* j = dynamicJoint.get();
    if (!j || !j->jointData) return;
    j->jointData->_useMotor = on;
    Apply();
}

void EditJointPanel::ToggleUseLimits(bool on) {
    if (limitLowObj) limitLowObj->SetActive(on);
    if (limitHighObj) limitHighObj->SetActive(on);
    DynamicJoint* j = dynamicJoint.get();
    if (!j || !j->jointData) return;
    j->jointData->_useLimits = on;
    Apply();
}

void EditJointPanel::SetMotorSpeed(float f) {
    DynamicJoint* j = dynamicJoint.get();
    if (!j || !j->jointData || !std::isfinite(f)) return;
    j->jointData->_motorSpeed = f;
    Apply();
}

void EditJointPanel::SetLimitsLow(float f) {
    DynamicJoint* j = dynamicJoint.get();
    if (!j || !j->jointData || !std::isfinite(f)) return;
    // With a high limit of 90, a request for 120 is stored as 90, and ForceValue puts the slider
    // there without a new notification.
    f = std::min(f, j->jointData->_limitHigh);
    if (limitLowSlider) limitLowSlider->ForceValue(f);
    j->jointData->_limitLow = f;
    j->CalculateAngularBoundsDisplay();
    Apply();
}

void EditJointPanel::SetLimitsHigh(float f) {
    DynamicJoint* j = dynamicJoint.get();
    if (!j || !j->jointData || !std::isfinite(f)) return;
    // The mirror case: with a low limit of 30, a request for 10 is stored as 30.
    f = std::max(f, j->jointData->_limitLow);
    if (limitHighSlider) limitHighSlider->ForceValue(f);
    j->jointData->_limitHigh = f;
    j->CalculateAngularBoundsDisplay();
    Apply();
}

void EditJointPanel::Apply() {
    if (DynamicJoint* j = dynamicJoint.get()) j->ForceSettings();
}

void EditJointPanel::DestroyJoint() {
    DynamicJoint* j = dynamicJoint.get();
    if (!j) return;
    // Cleared before DestroySelf so that nothing run from there finds the dying joint through the
    // panel; the local pointer serves for the call.
    dynamicJoint = nullptr;
    j->DestroySelf();
    Deselect();
    Hide();
    // Removing a joint is an edit like making one: undo brings it back.
    if (addSave) addSave();
}

void EditJointPanel::Close() {
    // Read before Hide starts the slide out, so closing a panel that is already shut does not
    // switch the tool.
    bool open = IsOpen();
    Deselect();
    Hide();
    dynamicJoint = nullptr;
    if (open) StartTask(ReturnToJointTool());
}

Task EditJointPanel::ReturnToJointTool() {
    co_await EndOfFrame();
    if (backToJointTool) backToJointTool();
}

void EditJointPanel::Hide() {
    // SetJoint can hide a panel that was never open; the canvas items are brought back only when
    // this call took an open one away.
    bool open = IsOpen();
    if (slidingWindow) slidingWindow->SlideOut();
    if (open)
        if (auto* canvas = CanvasController::instance) canvas->ShowItems();
}

void EditJointPanel::Deselect() {
    if (Part* p = jointPart.get()) p->SetSelected(false);
    jointPart = nullptr;
}

}  // namespace bw
