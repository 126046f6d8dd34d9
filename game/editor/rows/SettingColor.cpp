/*
 * Edits a colour kept as the first point of a setting, one slider per channel. The three setters
 * meet in `SetChannel`, which stores the channel, updates the preview, has the part restore itself
 * from its data and then reports the edit.
 */
#include "game/editor/rows/SettingColor.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Log.h"
#include "game/core/Part.h"
#include "game/editor/EasySlider.h"
#include "game/records/PartSetting.h"

namespace bw {

namespace {

// 2.5 becomes 1 and -0.3 becomes 0; a non-finite value becomes 1, the same as white's channel.
float Channel(float v) { return std::isfinite(v) ? std::clamp(v, 0.f, 1.f) : 1.f; }

}  // namespace

void SettingColor::Setup(Part* p, std::shared_ptr<PartData> d, std::shared_ptr<PartSetting> s) {
    PartSettingRow::Setup(p, std::move(d), std::move(s));
    // The list may be empty or its first entry null; both count as having no colour.
    const SerializableVector3* first = !setting->points.empty() && setting->points.front()
                                           ? setting->points.front().get()
                                           : nullptr;
    previewImage =
        first ? Color{Channel(first->x), Channel(first->y), Channel(first->z), 1} : Color::white();
    Ref<SettingColor> self = this;
    auto slider = [&](const char* what, float v, void (SettingColor::*set)(float)) {
        EasySlider* e = MakeSlider(what, [self, set](float x) {
            if (self) (self.get()->*set)(x);
        });
        e->Setup(0, 1, v);
        return Ref<EasySlider>(e);
    };
    sliderRed = slider("Red", previewImage.r, &SettingColor::SetRed);
    sliderGreen = slider("Green", previewImage.g, &SettingColor::SetGreen);
    sliderBlue = slider("Blue", previewImage.b, &SettingColor::SetBlue);
    Log::Line("Color Setup");
}

void SettingColor::SetRed(float s) { SetChannel(0, s); }
void SettingColor::SetGreen(float s) { SetChannel(1, s); }
void SettingColor::SetBlue(float s) { SetChannel(2, s); }

void SettingColor::SetChannel(int channel, float v) {
    if (!setting || !std::isfinite(v)) return;
    v = std::clamp(v, 0.f, 1.f);
    auto& points = setting->points;
    // Taken before the change, so a setting without a colour keeps the two channels on show:
    // moving red to 0.2 from white stores (0.2, 1, 1).
    auto shown =
        std::make_shared<SerializableVector3>(previewImage.r, previewImage.g, previewImage.b);
    if (points.empty())
        points.push_back(shown);
    else if (!points.front())
        points.front() = shown;
    SerializableVector3& c = *points.front();
    (channel == 0 ? c.x : channel == 1 ? c.y : c.z) = v;
    // Read back from the stored point and limited again, since its other two channels may lie
    // outside 0..1.
    previewImage = {Channel(c.x), Channel(c.y), Channel(c.z), 1};
    if (Part* p = part.get()) p->RestoreFromData(p->partData);
    Edited();
}

}  // namespace bw
