#pragma once
#include <array>
#include <cstdint>

namespace bw {

/// Chunk index under a camera at world x: the integer part of x / 500, one less left of 0.
int32_t ChunkIndexAt(float cameraX);

/// What one recycling step does with the three chunks (left, centre, right).
struct RecyclePlan {
    /// New slot i takes the chunk that was in old slot `from[i]`.
    std::array<int32_t, 3> from{0, 1, 2};
    /// Whether the chunk now in slot i moves (and regenerates).
    std::array<bool, 3> moves{false, false, false};
    /// Chunk index of slot i after the step; meaningful where `moves` is set.
    std::array<int32_t, 3> index{0, 0, 0};
    bool changed() const { return moves[0] || moves[1] || moves[2]; }
};

/// The step for camera chunk P when the centre chunk sits at `centreIndex`. Moving right
/// re-places all three around P; moving left brings only the old right chunk to P − 1.
RecyclePlan PlanRecycle(int32_t P, int32_t centreIndex);

}  // namespace bw
