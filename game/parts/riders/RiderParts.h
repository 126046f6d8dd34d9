#pragma once

namespace bw {

class PartKindRegistry;

/// Registers the person, the seat and the vehicles.
void RegisterRiderParts(PartKindRegistry& registry);

}  // namespace bw
