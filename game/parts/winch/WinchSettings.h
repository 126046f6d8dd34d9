#pragma once

namespace bw::WinchSettings {

/// Pays the rope out while on (kind `Switch`, `Value` 1 on); shown by the first mounted switch.
inline constexpr const char* kReleaseWinch = "Release Winch";
/// Reels the rope in while on; shown by the second mounted switch. Both on: the rope holds.
inline constexpr const char* kRetractWinch = "Retract Winch";
/// How far the hook may hang from the drum, world units, kept within the setting's Min..Max.
inline constexpr const char* kRopeLength = "Rope Length";
/// World units per second; the rope pays out at half this speed.
inline constexpr const char* kReleaseSpeed = "Release Speed";
/// World units per second.
inline constexpr const char* kRetractSpeed = "Retract Speed";

/// Names of the values `part_state` reports for a winch.
namespace State {
inline constexpr const char* kLength = "length";
inline constexpr const char* kHookDistance = "hook_distance";
inline constexpr const char* kHome = "home";
inline constexpr const char* kPulling = "pulling";
}  // namespace State

}  // namespace bw::WinchSettings
