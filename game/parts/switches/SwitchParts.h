#pragma once

namespace bw {

class PartKindRegistry;

/// The switch parts: the plain switch (76), the inverter (77), the delay (78), the logic switch
/// (79) and the pressure switch (80), each with its levers, lamps and output antenna.
void RegisterSwitchParts(PartKindRegistry& registry);

}  // namespace bw
