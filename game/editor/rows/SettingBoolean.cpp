/*
 * Shows a number as an off/on pair and writes 0 or 1 back when one is pressed.
 */
#include "game/editor/rows/SettingBoolean.h"

#include <cmath>

#include "game/records/PartSetting.h"
#include "game/shell/RadioButtons.h"

namespace bw {

void SettingBoolean::Setup(Part* p, std::shared_ptr<PartData> d, std::shared_ptr<PartSetting> s) {
    PartSettingRow::Setup(p, std::move(d), std::move(s));
    Ref<SettingBoolean> self = this;
    float v = setting->Value;
    // Rounds to the nearest place: 0.6 shows "On", while 2 or a non-finite value selects neither.
    int shown = std::isfinite(v) ? static_cast<int>(std::lround(v)) : -1;
    RadioButtons = MakeChoices({"Off", "On"}, 96, shown, [self](int i) {
        if (!self) return;
        self->SetValue(static_cast<float>(i));
        self->Edited();
    });
}

}  // namespace bw
