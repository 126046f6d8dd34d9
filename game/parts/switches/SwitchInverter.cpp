/*
 * Sends the opposite of the input setting to the antenna and the lamp on each fixed step, with no
 * memory between steps.
 */
#include "game/parts/switches/SwitchInverter.h"

#include "engine/scene/Object.h"
#include "game/logic/MountedSignals.h"
#include "game/parts/switches/SignalMounts.h"
#include "game/parts/switches/SwitchSettings.h"

namespace bw {

void SwitchInverter::OnPartStart() { BindMountedSwitches(*this); }

void SwitchInverter::OnPartFixedStep() {
    ShowMountedSwitches(*this);
    const float* in = SettingValue(*this, SwitchSettings::kControlSwitch);
    if (!in) return;  // a record without its input leaves the output as it is
    // Only exactly 1 counts as an input that is on, so 0 gives an output that is on.
    bool out = *in != 1;
    SetOutput(*this, out);
    // The lamp takes the computed value, so it is right even when the part has no antenna to read
    // back.
    if (Object* lamp = signalOnTx.get()) lamp->SetActive(out);
}

void SwitchInverter::RestoreFromData(std::shared_ptr<PartData> d) {
    RestoreSignalPart(*this, std::move(d), true);
}

std::vector<std::pair<std::string, double>> SwitchInverter::LiveState() const {
    return {{SwitchSettings::State::kOn, Output(*this) ? 1 : 0}};
}

}  // namespace bw
