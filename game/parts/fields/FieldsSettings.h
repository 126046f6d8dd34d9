#pragma once

namespace bw::FieldsSettings {

/// The on/off input of a magnet, a beam, a hover pad and a hover point (kind `Switch`).
inline constexpr const char* kControlSwitch = "Control Switch";
/// The magnet's pull strength: newtons per kilogram of the pulled part at one unit.
inline constexpr const char* kPower = "Power";
/// Divisor of the magnet's pull per unit of distance.
inline constexpr const char* kFallOff = "Fall Off";
/// How far a beam reaches, units (the attraction beam's size).
inline constexpr const char* kBeamLength = "Beam Length";
/// The gravity beam's width factor (1 when a part lacks it).
inline constexpr const char* kBeamWidth = "Beam Width";
/// Gravity scale of the bodies in a gravity beam: -1 lifts as hard as gravity pulls.
inline constexpr const char* kGravity = "Gravity";
/// The attraction beam's pull, units/s² toward its emitter.
inline constexpr const char* kForce = "Force";
/// The hover pad's lift at zero height, newtons.
inline constexpr const char* kHoverForce = "Hover Force";
/// Height at which the hover pad's lift reaches zero, units.
inline constexpr const char* kHoverDistance = "Hover Distance";
/// The hover point's two-axis control (kind `Axis2D`, `Value2D` in -1..1).
inline constexpr const char* kMoveControl = "Move Control";
/// Units the held point moves per physics step at full deflection.
inline constexpr const char* kMoveSpeed = "Move Speed";
/// Run the conveyor one way or the other (kind `Switch`).
inline constexpr const char* kControlSwitchLeft = "Control Switch Left";
inline constexpr const char* kControlSwitchRight = "Control Switch Right";
/// The conveyor's length, units.
inline constexpr const char* kBeltLength = "Belt Length";

/// Names of the values `part_state` reports for these kinds.
namespace State {
inline constexpr const char* kOn = "on";
inline constexpr const char* kPulled = "pulled";
inline constexpr const char* kForce = "force";
inline constexpr const char* kBeam = "beam";
inline constexpr const char* kInside = "inside";
inline constexpr const char* kHovering = "hovering";
inline constexpr const char* kHeight = "height";
inline constexpr const char* kLift = "lift";
inline constexpr const char* kHolding = "holding";
inline constexpr const char* kTargetX = "target_x";
inline constexpr const char* kTargetY = "target_y";
inline constexpr const char* kSpeed = "speed";
inline constexpr const char* kBodies = "bodies";
inline constexpr const char* kLoaded = "loaded";
}  // namespace State

}  // namespace bw::FieldsSettings
