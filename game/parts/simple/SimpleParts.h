#pragma once

namespace bw {

class PartKindRegistry;

/// Beams, blocks, shapes and wheels: the parts of plain material that everything else is built
/// on. Registers their builders for library numbers 0–23, 87, 88 and 91.
void RegisterSimpleParts(PartKindRegistry& registry);

}  // namespace bw
