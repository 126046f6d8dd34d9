#pragma once
#include "game/logic/CustomControl.h"

namespace bw {

/// An on-screen slider for a number setting, over the setting's [`Min`, `Max`].
class CustomSlider : public CustomControl {
public:
    PartControlKind kind() const override { return PartControlKind::Slider; }
    /// Binds without placing; the slider shows the setting's range and value.
    void Setup(Part* p, std::shared_ptr<PartSetting> s) override;
    /// The slider's range and value as it shows them (the value follows the setting).
    float minValue() const;
    float maxValue() const;
    float value() const;
    /// The player moved the slider: the value, kept within the range.
    void SliderMoved(float f);
};

}  // namespace bw
