#pragma once

namespace bw {

class PartKindRegistry;

/// Registers the motor controller, sliding motor, piston, springs, tilt motor, slider controller
/// and signal motor under their library numbers.
void RegisterMotorParts(PartKindRegistry& registry);

}  // namespace bw
