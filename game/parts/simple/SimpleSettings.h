#pragma once

namespace bw::SimpleSettings {

// The sizes of blocks; shapes use the universal "Set Scale" (PartSettingNames::kSetScale).

/// Block size along x, y and depth (scale factors, 1 = the template's size).
inline constexpr const char* kLength = "Length";
inline constexpr const char* kThickness = "Thickness";
inline constexpr const char* kWidth = "Width";

}  // namespace bw::SimpleSettings
