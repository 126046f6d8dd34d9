#pragma once

namespace bw::SwitchSettings {

/// The main on/off input of a part (kind `Switch`, `Value` 1 on); shown by the mounted switch
/// at its `IndexValue`.
inline constexpr const char* kControlSwitch = "Control Switch";
/// The two inputs of the logic switch.
inline constexpr const char* kControlSwitchA = "Control Switch A";
inline constexpr const char* kControlSwitchB = "Control Switch B";
/// How the logic switch combines its inputs: 0 AND, any other value OR.
inline constexpr const char* kLogicType = "Logic Type";
/// How long the delay's input must have been on before its output follows, seconds.
inline constexpr const char* kDelayTime = "Delay Time";

/// Names of the values `part_state` reports for these kinds.
namespace State {
inline constexpr const char* kOn = "on";
inline constexpr const char* kSwitchTime = "switch_time";
inline constexpr const char* kPressed = "pressed";
inline constexpr const char* kPlateOffset = "plate_offset";
}  // namespace State

}  // namespace bw::SwitchSettings
