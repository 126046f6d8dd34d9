/*
 * Combines two input settings into one output on every fixed step. The mounted switches are bound
 * at start and shown at each step before the inputs are read; the result goes to the output and
 * the lamp together.
 */
#include "game/parts/switches/LogicSwitch.h"

#include "engine/scene/Object.h"
#include "game/logic/MountedSignals.h"
#include "game/parts/switches/SignalMounts.h"
#include "game/parts/switches/SwitchSettings.h"

namespace bw {

void LogicSwitch::OnPartStart() { BindMountedSwitches(*this); }

void LogicSwitch::OnPartFixedStep() {
    ShowMountedSwitches(*this);
    const float* a = SettingValue(*this, SwitchSettings::kControlSwitchA);
    const float* b = SettingValue(*this, SwitchSettings::kControlSwitchB);
    const float* type = SettingValue(*this, SwitchSettings::kLogicType);
    if (!a || !b || !type) return;  // a record without them leaves the output as it is
    // An input is on only at exactly 1, so 0.5 is off. The type is truncated: 0.9 still means AND.
    bool out = static_cast<int>(*type) == 0 ? (*a == 1 && *b == 1) : (*a == 1 || *b == 1);
    SetOutput(*this, out);
    if (Object* lamp = outputOnMesh.get()) lamp->SetActive(out);
}

void LogicSwitch::RestoreFromData(std::shared_ptr<PartData> d) {
    RestoreSignalPart(*this, std::move(d), true);
}

std::vector<std::pair<std::string, double>> LogicSwitch::LiveState() const {
    return {{SwitchSettings::State::kOn, Output(*this) ? 1 : 0}};
}

}  // namespace bw
