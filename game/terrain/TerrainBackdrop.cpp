/*
 * Flattens and lowers the terrain rows behind the ground line, column by column. TerrainChunk
 * applies it once per generated shape, before building colliders and meshes from the heights; a
 * second pass would compound the change.
 */
#include "game/terrain/TerrainBackdrop.h"

#include <algorithm>

#include "game/terrain/TerrainShape.h"

namespace bw {

float TerrainBackdrop::ReliefKept(float depth) {
    if (depth <= 0) return 1.0f;
    float near = 1.0f / (1.0f + depth / kReliefHalfDepth);
    float t = std::clamp((depth - kFarRangeStart) / (kFarRangeFull - kFarRangeStart), 0.0f, 1.0f);
    float far = t * t * (3 - 2 * t) * kFarRangeRelief;
    // Near relief is 0.5 at depth 8 and has almost vanished by 360, where the far range takes over
    // with 0.275.
    return std::max(near, far);
}

float TerrainBackdrop::Sink(float depth) {
    return depth <= 0 ? 0.0f : std::min(depth * kSinkPerUnit, kMaxSink);
}

void TerrainBackdrop::Apply(TerrainShape& shape, float rowSpacing) {
    const int r = shape.resolution;
    if (r < 2 || static_cast<int>(shape.groundPath.size()) < r) return;
    for (int k = TerrainLayout::levelStart + 1; k < r; ++k) {
        const float depth = rowSpacing * static_cast<float>(k - TerrainLayout::levelStart);
        const float keep = ReliefKept(depth);
        const float sink = Sink(depth) / TerrainLayout::Height;
        for (int j = 0; j < r; ++j) {
            const float profile =
                shape.groundPath[static_cast<size_t>(j)].y / TerrainLayout::Height;
            float& h = shape.heights[static_cast<size_t>(k) * r + j];
            // Heights are fractions of TerrainLayout::Height: profile 0.5, height 0.7, keep 0.5
            // and sink 0.02 give 0.58.
            h = std::max(profile + (h - profile) * keep - sink, 0.0f);
        }
    }
}

}  // namespace bw
