/*
 * Keeps a numeric value, its range and a text field in step. Slider drags, step buttons and typed
 * numbers go through SetSliderValue, which clamps the value and hands a real change to
 * SliderChanged, where the field is rewritten and the listener called. ForceValue bypasses that
 * path and notifies nobody. Setup opens a quiet period, marked by the update flag, that two
 * chained tasks bring to an end.
 */
#include "game/editor/EasySlider.h"

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "game/records/PartSetting.h"

namespace bw {

std::string EasySlider::Rounded(float v) {
    if (!std::isfinite(v)) return "0";
    // nearbyint follows the rounding mode, which is to-nearest-even unless someone changed it.
    int old = std::fegetround();
    std::fesetround(FE_TONEAREST);
    // 0.125 becomes 12.5, then 12 and so 0.12, while 0.375 becomes 37.5, then 38 and so 0.38.
    float r = std::nearbyint(v * 100.f) / 100.f;
    std::fesetround(old);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(r));
    std::string s = buf;
    while (!s.empty() && s.back() == '0') s.pop_back();
    // Stripping zeros stops at the point, so 100.00 ends as 100 and keeps its own zeros.
    if (!s.empty() && s.back() == '.') s.pop_back();
    // A small negative such as -0.001 rounds to negative zero, which prints with its sign.
    if (s == "-0") s = "0";
    return s;
}

void EasySlider::Setup(float min, float max, float v, std::optional<std::string> label) {
    update = false;
    inputField = label ? *label : Rounded(v);
    // Drops a setup still waiting, which could otherwise bring back its older range or set update
    // too early.
    StopAllTasks();
    StartTask(SetupLater(min, max, v));
}

void EasySlider::Setup(const PartSetting& setting) {
    Setup(setting.Min, setting.Max, setting.Value);
}

Task EasySlider::SetupLater(float min, float max, float v) {
    co_await EndOfFrame();
    // std::clamp needs its bounds in order, so a range given backwards is swapped.
    minValue = std::min(min, max);
    maxValue = std::max(min, max);
    value = std::clamp(v, minValue, maxValue);
    SliderChanged(value);
    StartTask(EnableLater());
}

Task EasySlider::EnableLater() {
    co_await NextFrame();
    co_await EndOfFrame();
    update = true;
}

void EasySlider::SetSliderValue(float v) {
    if (!std::isfinite(v)) return;
    v = std::clamp(v, minValue, maxValue);
    // An unchanged value ends here, so the listener hears nothing when a step is taken at the end
    // of the range.
    if (v == value) return;
    value = v;
    SliderChanged(v);
}

void EasySlider::ValueUp() { SetSliderValue(value + (maxValue - minValue) / 20.f); }

void EasySlider::ValueDown() { SetSliderValue(value - (maxValue - minValue) / 20.f); }

void EasySlider::InputChanged(const std::string& text) {
    const char* begin = text.c_str();
    char* end = nullptr;
    float v = std::strtof(begin, &end);
    while (end && *end == ' ') ++end;
    if (end == begin || (end && *end != '\0') || !std::isfinite(v)) {
        inputField = Rounded(value);
        return;
    }
    SetSliderValue(v);
    // A number beyond the range leaves the slider at its end; the field says where it is.
    if (update) inputField = Rounded(value);
}

void EasySlider::SliderChanged(float v) {
    if (!update) return;
    inputField = Rounded(v);
    if (onChangeEvent) onChangeEvent(v);
}

void EasySlider::ForceValue(float f) {
    if (!std::isfinite(f)) return;
    value = std::clamp(f, minValue, maxValue);
    inputField = Rounded(f);
}

}  // namespace bw
