#pragma once

namespace bw {

class PartKindRegistry;

/// The parts that blow up, fire, let go, burn, cut and copy: bomb (55), cannon (56), decoupler
/// (57), incinerator (58), chainsaw (59) and duplicator (60).
void RegisterDestructiveParts(PartKindRegistry& registry);

}  // namespace bw
