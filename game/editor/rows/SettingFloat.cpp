/*
 * Edits a numeric setting with a slider in the row and can mirror it on an on-screen slider. A
 * drag passes through `SetValue` to the setting and to that control, then reports an edit.
 * `Refresh` finds the control again after each add or remove.
 */
#include "game/editor/rows/SettingFloat.h"

#include "engine/scene/Object.h"
#include "game/core/Part.h"
#include "game/editor/EasySlider.h"
#include "game/logic/CustomControl.h"
#include "game/records/PartSetting.h"

namespace bw {

void SettingFloat::Setup(Part* p, std::shared_ptr<PartData> d, std::shared_ptr<PartSetting> s) {
    PartSettingRow::Setup(p, std::move(d), std::move(s));
    titleInput = setting->StringValue.value_or("");
    Ref<SettingFloat> self = this;
    // The empty name makes the slider's object plain "Row <setting>".
    slider = MakeSlider("", [self](float v) {
        if (!self) return;
        self->SetValue(v);
        self->Edited();
    });
    slider->Setup(*setting);
    addButton = MakeButton("Add Slider", "Add Slider", [self] {
        if (self) self->AddButton();
    });
    removeButton = MakeButton("Remove Slider", "Remove Slider", [self] {
        if (self) self->RemoveButton();
    });
    Refresh();
}

void SettingFloat::SetValue(float f) {
    // The slider's set-up frames must not write its starting value back.
    if (!slider || !slider->update || !setting) return;
    setting->Value = f;
    // Keeps the on-screen slider level with the row; with no control, or one of another type, only
    // the setting changes.
    if (auto* c = dynamic_cast<CustomControl*>(controlSlider.get())) c->SetValue(f);
}

void SettingFloat::AddButton() {
    AttachControl(PartControlKind::Slider, "Custom Slider Added!");
    Refresh();
}

void SettingFloat::RemoveButton() {
    DetachControl("Custom Slider Removed!");
    Refresh();
}

void SettingFloat::Refresh() {
    // `SetValue` relies on this reference, so it must be renewed whenever a control comes or goes.
    // Exactly one of the two buttons is then active.
    controlSlider = Control();
    bool has = controlSlider.get() != nullptr;
    if (addButton) addButton->SetActive(!has);
    if (removeButton) removeButton->SetActive(has);
}

}  // namespace bw
