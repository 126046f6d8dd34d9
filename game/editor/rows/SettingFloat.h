#pragma once
#include "game/editor/rows/PartSettingRow.h"

namespace bw {

/// A number setting: a slider with its number field, the title of its on-screen slider, and
/// buttons to put that slider on the screen or take it away.
class SettingFloat : public PartSettingRow {
public:
    Ref<EasySlider> slider;
    std::string titleInput;
    Ref<Object> addButton, removeButton;
    /// The on-screen slider of the setting, or null.
    Ref<PartControl> controlSlider;

    void Setup(Part* p, std::shared_ptr<PartData> d, std::shared_ptr<PartSetting> s) override;
    /// Once the slider is set up: `Value` = f and the on-screen slider moves to f.
    void SetValue(float f) override;
    std::string* TitleField() override { return &titleInput; }
    /// Puts an on-screen slider up ("Custom Slider Added!").
    void AddButton();
    /// Takes it away ("Custom Slider Removed!").
    void RemoveButton();

private:
    void Refresh();
};

}  // namespace bw
