#pragma once

namespace bw {

class PartKindRegistry;

/// The sensor parts: altitude (82), velocity (83), distance switch (84), the inert distance
/// sensor older projects carry (85) and the item sensor (86), each with its output antenna.
void RegisterSensorParts(PartKindRegistry& registry);

}  // namespace bw
