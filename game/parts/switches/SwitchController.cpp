/*
 * Copies the lever's setting to the output antenna on each fixed step, after bringing the lever
 * and lamp in line with it.
 */
#include "game/parts/switches/SwitchController.h"

#include "engine/scene/Object.h"
#include "game/logic/Antenna.h"
#include "game/logic/MountedSignals.h"
#include "game/parts/switches/SignalMounts.h"
#include "game/parts/switches/SwitchSettings.h"
#include "game/records/PartSetting.h"

namespace bw {

void SwitchController::OnPartStart() { BindMountedSwitches(*this); }

void SwitchController::OnPartFixedStep() {
    ShowMountedSwitches(*this);
    auto s = partData->GetSetting(SwitchSettings::kControlSwitch);
    // A record without the setting turns the output off, whereas the inverter and the delay keep
    // theirs.
    bool on = s && s->Value == 1;
    if (!partAntennas.empty())
        if (Antenna* out = partAntennas[0].get()) out->sendOn = on;
}

void SwitchController::RestoreFromData(std::shared_ptr<PartData> d) {
    RestoreSignalPart(*this, std::move(d), true);
}

}  // namespace bw
