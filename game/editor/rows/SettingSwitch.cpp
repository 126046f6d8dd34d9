/*
 * Puts up one on-screen control for a setting, a push button or a toggle, and takes it away again.
 * The four row buttons lead to the add and remove methods, which attach or detach through the base
 * row. Each then ends in ButtonRefresh, which looks up the control afresh and shows the row
 * buttons that fit it.
 */
#include "game/editor/rows/SettingSwitch.h"

#include "engine/scene/Object.h"
#include "game/core/Part.h"
#include "game/logic/CustomButton.h"
#include "game/records/PartSetting.h"

namespace bw {

void SettingSwitch::Setup(Part* p, std::shared_ptr<PartData> d, std::shared_ptr<PartSetting> s) {
    PartSettingRow::Setup(p, std::move(d), std::move(s));
    titleInput = setting->StringValue.value_or("");
    Ref<SettingSwitch> self = this;
    // Makes the click callback for each of the four methods; self is tested at the click, not
    // here.
    auto call = [self](void (SettingSwitch::*f)()) {
        return [self, f] {
            if (self) (self.get()->*f)();
        };
    };
    addButton = MakeButton("Add Button", "Add Button", call(&SettingSwitch::AddButton));
    removeButton = MakeButton("Remove Button", "Remove Button", call(&SettingSwitch::RemoveButton));
    addToggle = MakeButton("Add Toggle", "Add Toggle", call(&SettingSwitch::AddToggle));
    removeToggle = MakeButton("Remove Toggle", "Remove Toggle", call(&SettingSwitch::RemoveToggle));
    ButtonRefresh();
}

void SettingSwitch::AddButton() {
    AttachControl(PartControlKind::Button, "Custom Button Added!");
    ButtonRefresh();
}

void SettingSwitch::AddToggle() {
    // Only a toggle that was attached gets a state: Value 1 shows it on, 0 or less off.
    if (AttachControl(PartControlKind::Toggle, "Custom Toggle Added!"))
        if (auto* t = dynamic_cast<CustomButton*>(Control())) t->SetState(setting->Value > 0);
    ButtonRefresh();
}

void SettingSwitch::RemoveButton() {
    DetachControl("Custom Button Removed!");
    ButtonRefresh();
}

void SettingSwitch::RemoveToggle() {
    DetachControl("Custom Toggle Removed!");
    ButtonRefresh();
}

void SettingSwitch::ButtonRefresh() {
    // A control of another type gives null here and counts as none.
    auto* c = dynamic_cast<CustomButton*>(Control());
    controlButton = c;
    bool none = !c, toggle = c && c->IsToggle, button = c && !c->IsToggle;
    auto show = [](Ref<Object>& o, bool on) {
        if (o) o->SetActive(on);
    };
    // With a toggle up, Add Button and Remove Toggle show; with nothing up, the two add buttons
    // do.
    show(addButton, none || toggle);
    show(addToggle, none || button);
    show(removeButton, button);
    show(removeToggle, toggle);
}

}  // namespace bw
