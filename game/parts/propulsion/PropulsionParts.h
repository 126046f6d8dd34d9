#pragma once

namespace bw {

class PartKindRegistry;

/// The parts that push a machine: the propeller (library number 28), thrusters (library numbers 29,
/// 90), balloons (34, 89), the ballast (35) and the wing (37).
void RegisterPropulsionParts(PartKindRegistry& registry);

}  // namespace bw
