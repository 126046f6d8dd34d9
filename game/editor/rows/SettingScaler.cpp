/*
 * Ties a slider to the setting's Value and restores the part from its data after each accepted
 * change.
 */
#include "game/editor/rows/SettingScaler.h"

#include "game/core/Part.h"
#include "game/editor/EasySlider.h"
#include "game/records/PartSetting.h"

namespace bw {

void SettingScaler::Setup(Part* p, std::shared_ptr<PartData> d, std::shared_ptr<PartSetting> s) {
    PartSettingRow::Setup(p, std::move(d), std::move(s));
    Ref<SettingScaler> self = this;
    slider = MakeSlider("", [self](float v) {
        if (!self) return;
        self->SetValue(v);
        self->Edited();
    });
    slider->Setup(*setting);
}

void SettingScaler::SetValue(float f) {
    // Without a slider whose update is set, the value is dropped: neither Value nor the part
    // changes.
    if (!slider || !slider->update || !setting) return;
    setting->Value = f;
    if (Part* p = part.get()) p->RestoreFromData(p->partData);
}

}  // namespace bw
