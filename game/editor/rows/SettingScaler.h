#pragma once
#include "game/editor/rows/PartSettingRow.h"

namespace bw {

/// A size setting: a slider whose every change rebuilds the part from its record, so the new
/// size shows at once.
class SettingScaler : public PartSettingRow {
public:
    Ref<EasySlider> slider;

    void Setup(Part* p, std::shared_ptr<PartData> d, std::shared_ptr<PartSetting> s) override;
    /// Once the slider is set up: `Value` = f and the part is rebuilt.
    void SetValue(float f) override;
};

}  // namespace bw
