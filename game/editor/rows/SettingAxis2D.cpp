/*
 * Offers a two-axis setting one button at a time, to add or to remove its on-screen joystick. Both
 * presses go through the base class and then `Refresh`, which asks the part what is really there.
 */
#include "game/editor/rows/SettingAxis2D.h"

#include "engine/scene/Object.h"
#include "game/core/Part.h"
#include "game/records/PartSetting.h"

namespace bw {

void SettingAxis2D::Setup(Part* p, std::shared_ptr<PartData> d, std::shared_ptr<PartSetting> s) {
    PartSettingRow::Setup(p, std::move(d), std::move(s));
    titleInput = setting->StringValue.value_or("");
    // The callbacks test this reference, so a press after the row is gone does nothing.
    Ref<SettingAxis2D> self = this;
    addButton = MakeButton("Add Joystick", "Add Joystick", [self] {
        if (self) self->AddButton();
    });
    removeButton = MakeButton("Remove Joystick", "Remove Joystick", [self] {
        if (self) self->RemoveButton();
    });
    Refresh();
}

void SettingAxis2D::AddButton() {
    AttachControl(PartControlKind::Joystick, "Custom Joystick Added!");
    // Runs whether or not the joystick was added, so the buttons follow the actual outcome.
    Refresh();
}

void SettingAxis2D::RemoveButton() {
    DetachControl("Custom Joystick Removed!");
    Refresh();
}

void SettingAxis2D::Refresh() {
    controlJoystick = Control();
    bool has = controlJoystick.get() != nullptr;
    if (addButton) addButton->SetActive(!has);
    if (removeButton) removeButton->SetActive(has);
}

}  // namespace bw
