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

/// An engine's and a boat motor's inputs (kind `Switch`): one way, the other, and (engine) stop.
inline constexpr const char* kForwardControlSwitch = "Forward Control Switch";
inline constexpr const char* kReverseControlSwitch = "Reverse Control Switch";
inline constexpr const char* kBrakeControlSwitch = "Brake Control Switch";
/// An engine's torque on the driven part, torque units; a boat motor's push, force units.
inline constexpr const char* kEnginePower = "Engine Power";
/// The `pid` of the part an engine drives (in `IndexValue`), -1 for none.
inline constexpr const char* kControlWheel = "Control Wheel";

/// A rocket's state, kept in its record so a project saves it: latched ignition (0/1), seconds
/// of burn used, spent (0/1).
inline constexpr const char* kIgnited = "Ignited";
inline constexpr const char* kBurnLeft = "Burn Left";
inline constexpr const char* kSpent = "Spent";
/// Seconds a rocket burns.
inline constexpr const char* kBurnTime = "Burn Time";
/// 0/1: a spent rocket lets go of the machine.
inline constexpr const char* kKillJointsOnEmpty = "Kill Joints On Empty";
/// 0/1 and degrees: a burning rocket turns toward minus this angle.
inline constexpr const char* kUseTargetAngle = "Use Target Angle";
inline constexpr const char* kTargetAngle = "Target Angle";
/// Steering from an on-screen control (optional), −1..1; turns the body.
inline constexpr const char* kTiltControl = "Tilt Control";
/// A jet engine's push along its up axis, force units; `Max` sizes the flame.
inline constexpr const char* kRocketForce = "Rocket Force";
/// A fan's inputs (kind `Switch`): blow to the right, to the left.
inline constexpr const char* kControlSwitchRight = "Control Switch Right";
inline constexpr const char* kControlSwitchLeft = "Control Switch Left";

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
inline constexpr const char* kTorque = "torque";
inline constexpr const char* kDriven = "driven";
inline constexpr const char* kBelt = "belt";
inline constexpr const char* kBrake = "brake";
inline constexpr const char* kIgnitedState = "ignited";
inline constexpr const char* kSpentState = "spent";
inline constexpr const char* kBurn = "burn";
inline constexpr const char* kFuel = "fuel";
inline constexpr const char* kSignal = "signal";
inline constexpr const char* kDirection = "direction";
inline constexpr const char* kDeployed = "deployed";
inline constexpr const char* kCooldown = "cooldown";
}  // namespace State

}  // namespace bw::PropulsionSettings
