#pragma once

namespace bw::SensorSettings {

/// What the altitude and velocity sensors compare: altitude 0 above, 1 below; velocity 0
/// above, 1 below, 2 exactly equal, 3 no change (taken as an integer).
inline constexpr const char* kSensorMode = "Sensor Mode";
/// The height the altitude sensor compares its main body's with, world units.
inline constexpr const char* kTriggerAltitude = "Trigger Altitude";
/// The vertical speed the velocity sensor compares its main body's with, units/s.
inline constexpr const char* kTriggerVelocity = "Trigger Velocity";
/// How far the distance sensor's beam reaches, world units.
inline constexpr const char* kSensorDistance = "Sensor Distance";

/// Names of the values `part_state` reports for these kinds.
namespace State {
inline constexpr const char* kOn = "on";
inline constexpr const char* kDistance = "distance";
inline constexpr const char* kItems = "items";
}  // namespace State

}  // namespace bw::SensorSettings
