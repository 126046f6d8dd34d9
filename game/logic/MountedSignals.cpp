/*
 * Links a part's mounted switches and handles to its settings by storing each side in the other,
 * with slot numbers checked before use.
 */
#include "game/logic/MountedSignals.h"

#include <vector>

#include "game/core/Part.h"
#include "game/logic/FloatHandle.h"
#include "game/logic/Switch.h"
#include "game/records/PartSetting.h"

namespace bw {

void BindSwitch(Switch& sw, const std::shared_ptr<PartSetting>& setting) {
    if (!setting) return;
    sw.SetData(setting);
    setting->SetSwitch(&sw);
    // Any positive value counts as on: 0.5 shows on, while 0 and -1 show off.
    sw.SetSwitch(setting->Value > 0);
}

void BindHandle(FloatHandle& handle, const std::shared_ptr<PartSetting>& setting) {
    if (!setting) return;
    handle.SetData(setting);
    setting->SetHandle(&handle);
}

Switch* MountedSwitch(const Part& p, int index) {
    if (index < 0 || index >= static_cast<int>(p.partSwitches.size())) return nullptr;
    return p.partSwitches[static_cast<size_t>(index)].get();
}

void BindMountedSwitches(Part& p) {
    if (!p.partData) return;
    std::vector<bool> taken(p.partSwitches.size(), false);
    for (auto& s : p.partData->partSettings) {
        if (!s || s->PartSettingType != PartSettingType::Switch) continue;
        Switch* sw = MountedSwitch(p, s->IndexValue);
        // With two switches and settings indexed 0, 0 and 5, the first binds slot 0, the second
        // finds it taken, and 5 yields null before `taken` is indexed.
        if (!sw || taken[static_cast<size_t>(s->IndexValue)]) continue;
        taken[static_cast<size_t>(s->IndexValue)] = true;
        BindSwitch(*sw, s);
    }
}

}  // namespace bw
