#pragma once
#include "engine/math/Color.h"
#include "game/editor/rows/PartSettingRow.h"

namespace bw {

/// A colour: red, green and blue sliders (0..1) over the first entry of the setting's
/// `points`, with a preview; each change rebuilds the part. A setting without a colour shows
/// white and gets one on the first change.
class SettingColor : public PartSettingRow {
public:
    Ref<EasySlider> sliderRed, sliderGreen, sliderBlue;
    /// The colour shown, alpha 1.
    Color previewImage = Color::white();

    void Setup(Part* p, std::shared_ptr<PartData> d, std::shared_ptr<PartSetting> s) override;
    void SetRed(float s);
    void SetGreen(float s);
    void SetBlue(float s);
    void ExtraGUI() override;

private:
    void SetChannel(int channel, float v);
};

}  // namespace bw
