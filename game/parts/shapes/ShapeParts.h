#pragma once

namespace bw {

class PartKindRegistry;

/// Drawn shapes: the polygon, rectangle and circle the draw tool puts down (library numbers
/// 24–26, never listed).
void RegisterShapeParts(PartKindRegistry& registry);

}  // namespace bw
