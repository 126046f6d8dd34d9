#pragma once

namespace bw::SwitchSettings {

/// The main on/off input of a part (kind `Switch`, `Value` 1 on); shown by the mounted switch
/// at its `IndexValue`.
inline constexpr const char* kControlSwitch = "Control Switch";

}  // namespace bw::SwitchSettings
