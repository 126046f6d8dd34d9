#pragma once

namespace bw {

class PartKindRegistry;

/// The switch parts: the plain switch (library number 76) with its lever, lamp and antenna.
void RegisterSwitchParts(PartKindRegistry& registry);

}  // namespace bw
