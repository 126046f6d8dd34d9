/*
 * Polls the stored control value on each physics step and cuts the part loose the first time it is
 * above zero, whether the world is paused or playing.
 */
#include "game/parts/destructive/DeCoupler.h"

#include "game/logic/MountedSignals.h"
#include "game/records/PartSetting.h"

namespace bw {

void DeCoupler::OnPartStart() { BindMountedSwitches(*this); }

void DeCoupler::RestoreFromData(std::shared_ptr<PartData> d) {
    SetPartData(std::move(d));
    BindMountedSwitches(*this);
    ResetToLastKnown();
    RestoreControls();
}

void DeCoupler::Blow() {
    // Latches the release: while this is set, the fixed step no longer calls here.
    _blew = true;
    KillJoints();
}

void DeCoupler::OnPartFixedStep() {
    auto sw = partData->GetSetting(DestructiveSettings::kControlSwitch);
    if (sw && sw->Value > 0 && !_blew) Blow();
}

std::vector<std::pair<std::string, double>> DeCoupler::LiveState() const {
    return {{DestructiveSettings::State::kBlew, _blew ? 1 : 0}};
}

}  // namespace bw
