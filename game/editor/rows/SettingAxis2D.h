#pragma once
#include "game/editor/rows/PartSettingRow.h"

namespace bw {

/// A two-axis signal: the title of its on-screen joystick and buttons to put one up or take it
/// away.
class SettingAxis2D : public PartSettingRow {
public:
    std::string titleInput;
    Ref<Object> addButton, removeButton;
    /// The on-screen joystick of the setting, or null.
    Ref<PartControl> controlJoystick;

    void Setup(Part* p, std::shared_ptr<PartData> d, std::shared_ptr<PartSetting> s) override;
    std::string* TitleField() override { return &titleInput; }
    /// "Custom Joystick Added!" on the feedback row, like the other controls.
    void AddButton();
    void RemoveButton();

private:
    void Refresh();
};

}  // namespace bw
