#pragma once
#include <memory>

namespace bw {

class FloatHandle;
class Part;
class PartSetting;
class Switch;

/// Binds a mounted switch and a setting both ways and shows the setting (on when `Value` > 0).
void BindSwitch(Switch& sw, const std::shared_ptr<PartSetting>& setting);
/// Binds a value handle and a setting both ways.
void BindHandle(FloatHandle& handle, const std::shared_ptr<PartSetting>& setting);
/// The part's mounted switch at `index` of `partSwitches`, or null when the index (a number a
/// file may carry) is outside the list or the switch is gone.
Switch* MountedSwitch(const Part& p, int index);
/// Binds every `Switch` setting of the part to the mounted switch its `IndexValue` names; an
/// index outside the list binds nothing, and the first setting naming a switch wins. Part kinds
/// call it when they start and whenever they take a record (`RestoreFromData`).
void BindMountedSwitches(Part& p);

}  // namespace bw
