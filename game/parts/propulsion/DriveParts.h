#pragma once

namespace bw {

class PartKindRegistry;

/// The powered parts: the engine (library number 27), the rocket (30), the jet engine (31), the
/// fan (32), the boat motor (33), the parachute (36) and the impulse drive (38).
void RegisterDriveParts(PartKindRegistry& registry);

}  // namespace bw
