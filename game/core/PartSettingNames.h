#pragma once
#include <array>

namespace bw::PartSettingNames {

// Setting names are matched by text in project files: spell them here once and read them
// through these constants, so a misspelt name fails to compile instead of doing nothing.

/// The universal settings every part receives (off): they freeze the main body at play.
inline constexpr const char* kFixedRotation = "Fixed Rotation";
inline constexpr const char* kFixedPosition = "Fixed Position";
inline constexpr const char* kFixedXAxis = "Fixed X Axis";
inline constexpr const char* kFixedYAxis = "Fixed Y Axis";
/// A uniform size: the base rescales any part that has it when it takes a record.
inline constexpr const char* kSetScale = "Set Scale";

/// The universal settings, in the order they are added to a part.
inline constexpr std::array kUniversal = {kFixedRotation, kFixedPosition, kFixedXAxis, kFixedYAxis};
/// Every name the `Part` base itself reads; a kind may declare these without reading them.
inline constexpr std::array kReadByEveryPart = {kFixedRotation, kFixedPosition, kFixedXAxis,
                                                kFixedYAxis, kSetScale};

}  // namespace bw::PartSettingNames
