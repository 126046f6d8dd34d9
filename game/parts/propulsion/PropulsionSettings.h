#pragma once

namespace bw::PropulsionSettings {

/// The on/off input of a thruster (kind `Switch`, `Value` 1 on), shown by its mounted switch.
inline constexpr const char* kControlSwitch = "Control Switch";
/// A thruster's push along its up axis, force units; `Max` sizes the flame.
inline constexpr const char* kThrustForce = "Thrust Force";
/// A balloon's lift at sea-level air, force units.
inline constexpr const char* kBalloonForce = "Balloon Force";
/// A ballast's upward push while under water, force units.
inline constexpr const char* kBuoyancy = "Buoyancy";

/// A propeller's inputs: thrust along its up axis, and against it (kind `Switch`).
inline constexpr const char* kControlSwitchForward = "Control Switch Forward";
inline constexpr const char* kControlSwitchReverse = "Control Switch Reverse";
/// Thrust per unit of the propeller's mass; `Max` sets how fast the blades turn.
inline constexpr const char* kPropellerPower = "Propeller Power";

/// Names of the values `part_state` reports for these kinds.
namespace State {
inline constexpr const char* kForce = "force";
inline constexpr const char* kForceX = "force_x";
inline constexpr const char* kForceY = "force_y";
inline constexpr const char* kOn = "on";
inline constexpr const char* kFlame = "flame";
inline constexpr const char* kPopped = "popped";
inline constexpr const char* kAirFactor = "air_factor";
inline constexpr const char* kAngleOfAttack = "angle_of_attack";
inline constexpr const char* kLift = "lift";
inline constexpr const char* kSubmerged = "submerged";
inline constexpr const char* kReverse = "reverse";
}  // namespace State

}  // namespace bw::PropulsionSettings
