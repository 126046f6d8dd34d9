#pragma once
#include "game/editor/rows/PartSettingRow.h"

namespace bw {

/// A choice among named options: one button per option, the chosen one marked. A setting from
/// a file without names shows no buttons; a stored place beyond them marks none.
class SettingOptions : public PartSettingRow {
public:
    Ref<bw::RadioButtons> RadioButtons;
    /// Width of the options area in pixels; the buttons share it.
    float panelWidth = 420;

    void Setup(Part* p, std::shared_ptr<PartData> d, std::shared_ptr<PartSetting> s) override;
};

}  // namespace bw
