#pragma once

namespace bw::RiderSettings {

/// A person's inputs (kind `Switch`, on when `Value` is 1): jump (held: again on every landing),
/// the back-pack rocket, the parachute.
inline constexpr const char* kJump = "Jump";
inline constexpr const char* kRocket = "Rocket";
inline constexpr const char* kParachute = "Parachute";
/// Two-axis steering (kind `Axis2D`): `Value2D` = (x, y), each −1..1, and `Value` = x. The
/// on-screen joystick and the arrow keys write it; a UFO reads one of its own.
inline constexpr const char* kMoveControl = "Move Control";
/// The `pid` of the person in a seat (in `IntValue`); −1 after getting up, 0 or less: nobody.
inline constexpr const char* kPersonID = "Person ID";
/// A vehicle's engine, rotor or hover (kind `Switch`).
inline constexpr const char* kControlSwitch = "Control Switch";
/// An airplane's push along its nose per unit of its mass at sea-level air.
inline constexpr const char* kThrust = "Thrust";
/// Turning from an on-screen control (optional), −1..1.
inline constexpr const char* kTiltControl = "Tilt Control";
/// A helicopter's lift per unit of its mass.
inline constexpr const char* kHelicoptorForce = "Helicoptor Force";
/// How far a hovering UFO's hold point moves per physics step at full steering, units.
inline constexpr const char* kMoveSpeed = "Move Speed";
/// A cabin's doors: open while on (kind `Switch`).
inline constexpr const char* kControlDoor = "Control Door";
/// A dirt bike's inputs (kind `Switch`) and its motor's speed, degrees/s.
inline constexpr const char* kForwardControlSwitch = "Forward Control Switch";
inline constexpr const char* kReverseControlSwitch = "Reverse Control Switch";
inline constexpr const char* kBrakeControlSwitch = "Brake Control Switch";
inline constexpr const char* kEnginePower = "Engine Power";

/// What the action button offers.
inline constexpr const char* kSitDown = "Sit Down";
inline constexpr const char* kGetUp = "Get Up";

/// Names of the values `part_state` reports for these kinds.
namespace State {
inline constexpr const char* kMounted = "mounted";
inline constexpr const char* kGrounded = "grounded";
inline constexpr const char* kSwimming = "swimming";
inline constexpr const char* kState = "state";
inline constexpr const char* kFacing = "facing";
inline constexpr const char* kRider = "rider";
inline constexpr const char* kSeat = "seat";
inline constexpr const char* kPersonId = "person_id";
inline constexpr const char* kOffering = "offering";
inline constexpr const char* kPower = "power";
inline constexpr const char* kLift = "lift";
inline constexpr const char* kHolding = "holding";
inline constexpr const char* kTargetX = "target_x";
inline constexpr const char* kTargetY = "target_y";
inline constexpr const char* kEngaged = "engaged";
inline constexpr const char* kRpm = "rpm";
inline constexpr const char* kDoors = "doors";
}  // namespace State

}  // namespace bw::RiderSettings
