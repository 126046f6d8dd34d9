/*
 * Orders the bound setting's limits itself, so Min 10 and Max 2 still give a range of 2 to 10, as
 * std::clamp requires; with no setting it answers 0 within 0 to 1.
 */
#include "game/logic/CustomSlider.h"

#include <algorithm>

#include "game/records/PartSetting.h"

namespace bw {

void CustomSlider::Setup(Part* p, std::shared_ptr<PartSetting> s) {
    SetupFromOverride(p, std::move(s));
}

float CustomSlider::minValue() const {
    return setting ? std::min(setting->Min, setting->Max) : 0.f;
}
float CustomSlider::maxValue() const {
    return setting ? std::max(setting->Min, setting->Max) : 1.f;
}
float CustomSlider::value() const {
    return setting ? std::clamp(setting->Value, minValue(), maxValue()) : 0.f;
}

void CustomSlider::SliderMoved(float f) { SetValue(std::clamp(f, minValue(), maxValue())); }

}  // namespace bw
