/*
 * Carries one on/off state to the setting's value, the mounted switch and the button's own
 * picture, so that SetState changes all three together.
 */
#include "game/logic/CustomButton.h"

#include "game/core/Part.h"
#include "game/logic/MountedSignals.h"
#include "game/logic/Switch.h"
#include "game/records/PartSetting.h"

namespace bw {

void CustomButton::Setup(Part* p, std::shared_ptr<PartSetting> s) {
    // IndexValue must be read before s is moved away below.
    partSwitch = p && s ? MountedSwitch(*p, s->IndexValue) : nullptr;
    SetupFromOverride(p, std::move(s));
}

void CustomButton::SetState(bool s) {
    if (Switch* sw = partSwitch.get()) sw->SetSwitch(s);
    CustomControl::SetState(s);
    pictureOn_ = s;
}

void CustomButton::ToggleState() {
    if (setting) SetState(setting->Value != 1);
}

}  // namespace bw
