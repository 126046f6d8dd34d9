#pragma once
#include "game/editor/rows/PartSettingRow.h"

namespace bw {

/// A yes-or-no setting: two choices, "Off" (0) and "On" (1).
class SettingBoolean : public PartSettingRow {
public:
    Ref<bw::RadioButtons> RadioButtons;

    void Setup(Part* p, std::shared_ptr<PartData> d, std::shared_ptr<PartSetting> s) override;
};

}  // namespace bw
