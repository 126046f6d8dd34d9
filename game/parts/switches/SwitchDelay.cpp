/*
 * Turns an on/off input into a late output by counting `switchTime` up while the input is on and
 * down while it is off. The output changes only at the two ends of the count, so between them it
 * keeps its last state.
 */
#include "game/parts/switches/SwitchDelay.h"

#include <algorithm>

#include "engine/scene/Object.h"
#include "game/core/WorldController.h"
#include "game/logic/MountedSignals.h"
#include "game/parts/switches/SignalMounts.h"
#include "game/parts/switches/SwitchSettings.h"

namespace bw {

void SwitchDelay::OnPartStart() { BindMountedSwitches(*this); }

void SwitchDelay::OnPartFixedStep() {
    ShowMountedSwitches(*this);
    const float* in = SettingValue(*this, SwitchSettings::kControlSwitch);
    const float* delayValue = SettingValue(*this, SwitchSettings::kDelayTime);
    if (!in || !delayValue) return;  // a record without them leaves the output as it is
    // A negative delay from a file would hold the output on for good.
    float delay = std::max(*delayValue, 0.f);
    switchOn = *in == 1;
    // Lamp and bar are set before the play check, so they also follow while the count stands
    // still; they show the count from before this step.
    if (Object* lamp = outputOnMesh.get()) lamp->SetActive(Output(*this));
    if (Object* bar = delayMesh.get()) {
        // Testing the ends first keeps a delay of 0 from being divided by.
        float fraction = switchTime <= 0 ? 0 : switchTime >= delay ? 1 : switchTime / delay;
        bar->transform.SetLocalScale({1, fraction, 1});
    }
    auto* world = WorldController::instance;
    if (!world || world->playState != PlayState::Play) return;
    // With a delay of 2, an input on for 0.5 s and then off counts back to 0 without ever turning
    // the output on.
    switchTime += switchOn ? time().fixedDeltaTime : -time().fixedDeltaTime;
    if (switchTime >= delay) {
        switchTime = delay;
        SetOutput(*this, true);
    } else if (switchTime < 0) {
        switchTime = 0;
        SetOutput(*this, false);
    }
}

void SwitchDelay::RestoreFromData(std::shared_ptr<PartData> d) {
    RestoreSignalPart(*this, std::move(d), true);
}

std::vector<std::pair<std::string, double>> SwitchDelay::LiveState() const {
    return {{SwitchSettings::State::kOn, Output(*this) ? 1 : 0},
            {SwitchSettings::State::kSwitchTime, switchTime}};
}

}  // namespace bw
