#pragma once
#include "game/editor/rows/PartSettingRow.h"

namespace bw {

/// An on/off signal: the title of its on-screen control and buttons to put up a push button
/// or a toggle for it, or take the one there is away.
class SettingSwitch : public PartSettingRow {
public:
    std::string titleInput;
    Ref<Object> addButton, removeButton, addToggle, removeToggle;
    /// The on-screen button or toggle of the setting, or null.
    Ref<PartControl> controlButton;

    void Setup(Part* p, std::shared_ptr<PartData> d, std::shared_ptr<PartSetting> s) override;
    std::string* TitleField() override { return &titleInput; }
    /// A push button in place of any control ("Custom Button Added!").
    void AddButton();
    /// A toggle in place of any control, showing the setting's state ("Custom Toggle Added!").
    void AddToggle();
    void RemoveButton();
    void RemoveToggle();
    /// Shows the two buttons that fit the control there is (none, a toggle or a button).
    void ButtonRefresh();
};

}  // namespace bw
