/*
 * Turns the setting's named options into a line of choice buttons and writes the index of the one
 * picked back as the setting's number.
 */
#include "game/editor/rows/SettingOptions.h"

#include <algorithm>
#include <cmath>

#include "game/records/PartSetting.h"
#include "game/shell/RadioButtons.h"

namespace bw {

void SettingOptions::Setup(Part* p, std::shared_ptr<PartData> d, std::shared_ptr<PartSetting> s) {
    // s is moved away here, so the code below reads the setting member instead.
    PartSettingRow::Setup(p, std::move(d), std::move(s));
    std::vector<std::string> names;
    if (setting->stringOptions)
        for (auto& o : *setting->stringOptions) names.push_back(o.value_or(""));
    // Each caption must name a distinct control; an unnamed or repeated option gets its place.
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i].empty() || std::count(names.begin(), names.begin() + i, names[i]))
            names[i] += "#" + std::to_string(i + 1);
    // Three options share 420 as 140 each; the empty case keeps the divisor from being zero.
    float width = names.empty() ? panelWidth : panelWidth / static_cast<float>(names.size());
    float v = setting->Value;
    // A stored 1.6 marks index 2. NaN and infinity have no defined rounding to an integer, so they
    // become -1.
    int shown = std::isfinite(v) ? static_cast<int>(std::lround(v)) : -1;
    Ref<SettingOptions> self = this;
    RadioButtons = MakeChoices(names, width, shown, [self](int i) {
        if (!self) return;
        self->SetValue(static_cast<float>(i));
        self->Edited();
    });
}

}  // namespace bw
