#pragma once

namespace bw::MotorSettings {

/// On/off input of a motor controller and a piston (kind `Switch`, `Value` 1 on).
inline constexpr const char* kControlSwitch = "Control Switch";
/// The joints a motor controller drives or a signal motor names (kind `JointSelect`:
/// `indexListPrimary` holds joint identifiers).
inline constexpr const char* kSelectMotors = "Select Motors";
/// Hinge motor speed a motor controller gives its joints (degrees/s), or a sliding motor's slide
/// speed (units/s).
inline constexpr const char* kMotorSpeed = "Motor Speed";
/// A sliding motor's switches: toward the upper and the lower end of its rail.
inline constexpr const char* kMotorRight = "Motor Right";
inline constexpr const char* kMotorLeft = "Motor Left";
/// A piston's extended length (units from its base), spring frequency (Hz) and 1 − damping ratio.
inline constexpr const char* kPistonDistance = "Piston Distance";
inline constexpr const char* kPistonPower = "Piston Power";
inline constexpr const char* kPistonBounciness = "Piston Bounciness";
/// A dynamic spring's rest length minus 0.5 (units), frequency (Hz) and 1 − damping ratio.
inline constexpr const char* kSpringDistance = "Spring Distance";
inline constexpr const char* kSpringPower = "Spring Power";
inline constexpr const char* kSpringBounciness = "Spring Bounciness";
/// A tilt motor's steering (−1..1, from an on-screen control) and torque per unit of it.
inline constexpr const char* kTiltControl = "Tilt Control";
inline constexpr const char* kTiltForce = "Tilt Force";
/// A slider controller's position (0 bottom, 1 top) and its targets (kind `Reference`:
/// `indexListPrimary` part identifiers, `indexListSecondary` the position of the driven setting
/// in that part's settings).
inline constexpr const char* kSliderValue = "Slider Value";
inline constexpr const char* kSelectParts = "Select Parts";

/// Names of the values `part_state` reports for these kinds.
namespace State {
inline constexpr const char* kOn = "on";
inline constexpr const char* kJoints = "joints";
inline constexpr const char* kSpeed = "speed";
inline constexpr const char* kMotor = "motor";
inline constexpr const char* kPosition = "position";
inline constexpr const char* kLowerStop = "lower_stop";
inline constexpr const char* kUpperStop = "upper_stop";
inline constexpr const char* kExtension = "extension";
inline constexpr const char* kDistance = "distance";
inline constexpr const char* kFrequency = "frequency";
inline constexpr const char* kDamping = "damping";
inline constexpr const char* kLength = "length";
inline constexpr const char* kTorque = "torque";
inline constexpr const char* kTargets = "targets";
inline constexpr const char* kWires = "wires";
inline constexpr const char* kValue = "value";
inline constexpr const char* kReleases = "releases";
}  // namespace State

}  // namespace bw::MotorSettings
