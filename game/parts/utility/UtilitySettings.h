#pragma once

namespace bw::UtilitySettings {

/// The on/off input of a lamp, a spray painter and a pump (kind `Switch`, `Value` 1 on).
inline constexpr const char* kControlSwitch = "Control Switch";
/// A lamp's colour (kind `Color`: the first point is (r, g, b) in 0..1).
inline constexpr const char* kLightColor = "Light Color";
/// A spray painter's paint (kind `Color`).
inline constexpr const char* kPaintColor = "Paint Color";

/// Names of the values `part_state` reports for these kinds.
namespace State {
inline constexpr const char* kOn = "on";
inline constexpr const char* kIntensity = "intensity";
inline constexpr const char* kRed = "r";
inline constexpr const char* kGreen = "g";
inline constexpr const char* kBlue = "b";
inline constexpr const char* kSpray = "spray";
inline constexpr const char* kSank = "sank";
inline constexpr const char* kSubmerged = "submerged";
inline constexpr const char* kLegs = "legs_on_ground";
inline constexpr const char* kHose = "hose";
}  // namespace State

}  // namespace bw::UtilitySettings
