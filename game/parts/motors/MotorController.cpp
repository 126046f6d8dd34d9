/*
 * Drives a list of joints from one switch by writing the motor flag and speed into each joint's
 * data and then calling ForceSettings. The list is resolved late: the fixed step drops joints that
 * are gone and searches the world when the number held differs from the number listed. lastOn
 * links one step to the next, so switching off releases the joints once, and a restore knows
 * whether the old joints were being driven.
 */
#include "game/parts/motors/MotorController.h"

#include <algorithm>

#include "engine/scene/Object.h"
#include "game/core/WorldController.h"
#include "game/joints/DynamicJoint.h"
#include "game/logic/MountedSignals.h"
#include "game/parts/motors/MotorJoints.h"
#include "game/parts/propulsion/PropulsionSounds.h"
#include "game/parts/switches/SignalMounts.h"
#include "game/records/PartSetting.h"

namespace bw {

void MotorController::OnPartStart() { Bind(); }

void MotorController::RestoreFromData(std::shared_ptr<PartData> d) {
    // The list may name other joints now: a joint it no longer names is not left turning.
    std::vector<int> listed;
    if (auto s = d ? d->GetSetting(MotorSettings::kSelectMotors) : nullptr)
        listed = s->indexListPrimary;
    // Runs before ourJoints is cleared further down, because that list is what tells which joints
    // were being driven.
    if (lastOn) ReleaseUnlisted(listed);
    SetPartData(std::move(d));
    ResetToLastKnown();
    Bind();
    // Emptied so that the next step searches again: if a list {4, 7} were replaced by {4, 9}, both
    // sizes would be 2 and joint 7 would stay in use.
    ourJoints.clear();
    RestoreControls();
}

void MotorController::Bind() {
    BindMountedSwitches(*this);
    jointsSetting = partData->GetSetting(MotorSettings::kSelectMotors);
    if (auto s = partData->GetSetting(PartSettingNames::kSetScale))
        transform().SetLocalScale({s->Value, s->Value, s->Value});
}

void MotorController::AssignJoints() {
    ourJoints.clear();
    if (jointsSetting) ourJoints = ListedJoints(*scene(), jointsSetting->indexListPrimary);
}

void MotorController::ReleaseUnlisted(const std::vector<int>& listed) {
    for (auto& ref : ourJoints) {
        DynamicJoint* dj = ref.get();
        if (!dj || !dj->jointData) continue;
        if (std::find(listed.begin(), listed.end(), dj->jointData->joint_id) != listed.end())
            continue;
        // Releases made here are not counted in `releases`.
        dj->jointData->_useMotor = false;
        dj->ForceSettings();
    }
}

void MotorController::OnPartFixedStep() {
    auto sw = partData->GetSetting(MotorSettings::kControlSwitch);
    bool on = sw && sw->Value == 1;
    ShowMountedSwitches(*this);
    if (!jointsSetting) jointsSetting = partData->GetSetting(MotorSettings::kSelectMotors);
    // A joint that went away is dropped, so the counts differ and the world is searched again.
    DropGoneJoints(ourJoints);
    // An identifier that matches no joint keeps the counts unequal, so the search repeats each
    // step until such a joint appears.
    if (jointsSetting && jointsSetting->indexListPrimary.size() != ourJoints.size()) AssignJoints();
    if (on) {
        auto speed = partData->GetSetting(MotorSettings::kMotorSpeed);
        for (auto& ref : ourJoints) {
            DynamicJoint* dj = ref.get();
            dj->jointData->_useMotor = true;
            if (speed) dj->jointData->_motorSpeed = speed->Value;
            dj->ForceSettings();
        }
    } else if (lastOn) {
        for (auto& ref : ourJoints) {
            ref->jointData->_useMotor = false;
            ref->ForceSettings();
            ++releases;
        }
    }
    // Set after both branches: the release above needs the previous step's value, and this makes
    // it run for a single step.
    lastOn = on;
    auto* world = WorldController::instance;
    PropulsionSounds::Drive(
        sound.get(), on && !ourJoints.empty() && world && world->playState == PlayState::Play,
        0.35f);
}

std::vector<std::pair<std::string, double>> MotorController::LiveState() const {
    namespace S = MotorSettings::State;
    auto speed = partData->GetSetting(MotorSettings::kMotorSpeed);
    return {{S::kOn, lastOn ? 1 : 0},
            {S::kJoints, static_cast<double>(ourJoints.size())},
            {S::kSpeed, speed ? speed->Value : 0},
            {S::kReleases, static_cast<double>(releases)}};
}

}  // namespace bw
