/*
 * Keeps a run-time list of joints matching the identifiers stored in "Select Motors", and one wire
 * per joint found. The setting is the lasting record and jointsList is derived from it, so the
 * list can be cleared at any moment and rebuilt. Each fixed step drops joints that are gone, looks
 * the identifiers up again if the counts differ, and then aims the wires.
 */
#include "game/parts/motors/SignalMotorPart.h"

#include <algorithm>

#include "engine/scene/Object.h"
#include "game/joints/DynamicJoint.h"
#include "game/logic/Antenna.h"
#include "game/parts/motors/MotorJoints.h"
#include "game/parts/motors/SignalWires.h"
#include "game/records/PartSetting.h"

namespace bw {

void SignalMotorPart::OnPartStart() { RefreshSettingControls(); }

void SignalMotorPart::RestoreFromData(std::shared_ptr<PartData> d) {
    SetPartData(std::move(d));
    ResetToLastKnown();
    RestoreControls();
    // The cleared list differs in count from any stored identifiers, so the next fixed step finds
    // the joints again.
    jointsList.clear();
}

void SignalMotorPart::AddJointMotor(DynamicJoint& joint) {
    auto s = partData->GetSetting(MotorSettings::kSelectMotors);
    if (!s || !joint.jointData) return;
    auto& ids = s->indexListPrimary;
    if (std::find(ids.begin(), ids.end(), joint.jointData->joint_id) == ids.end())
        ids.push_back(joint.jointData->joint_id);
    RefreshSettingControls();
}

void SignalMotorPart::RefreshSettingControls() {
    jointsList.clear();
    if (auto s = partData->GetSetting(MotorSettings::kSelectMotors))
        jointsList = ListedJoints(*scene(), s->indexListPrimary);
}

void SignalMotorPart::WiresUpdate() {
    Antenna* a = ourAntenna.get();
    if (!a) return;
    SignalWires::Resize(signalWires, *a->object(), jointsList.size());
    for (size_t i = 0; i < jointsList.size() && i < signalWires.size(); ++i)
        if (DynamicJoint* dj = jointsList[i].get(); dj && signalWires[i])
            SignalWires::Aim(*signalWires[i], dj->transform().position());
}

void SignalMotorPart::OnPartFixedStep() {
    DropGoneJoints(jointsList);
    auto s = partData->GetSetting(MotorSettings::kSelectMotors);
    // Only counts are compared, so a change that keeps the count must clear or refresh the list
    // itself. While an identifier stays unfound the counts differ, and the lookup is repeated each
    // step.
    if (s && s->indexListPrimary.size() != jointsList.size()) RefreshSettingControls();
    WiresUpdate();
}

std::vector<std::pair<std::string, double>> SignalMotorPart::LiveState() const {
    namespace S = MotorSettings::State;
    return {{S::kJoints, static_cast<double>(jointsList.size())},
            {S::kWires, static_cast<double>(signalWires.size())}};
}

}  // namespace bw
