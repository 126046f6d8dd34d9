#pragma once

namespace bw {

struct TerrainShape;

/// Shapes the land behind the ground line so that a flat view over the ground opens onto sky:
/// the raw layers rise as steeply into the depth as along the ground, which would stand a wall
/// of hillside behind every machine. Behind the profile row the heights ease toward the profile
/// of their own column and sink gently with depth; the profile row and the shelf in front of it
/// keep their values, so the ground, its line and the cut face are untouched.
class TerrainBackdrop {
public:
    /// Depth over which the land's own relief halves, world units.
    static constexpr float kReliefHalfDepth = 8.0f;
    /// How far the land sinks per unit of depth, and at most, world units.
    static constexpr float kSinkPerUnit = 0.25f;
    static constexpr float kMaxSink = 60.0f;
    /// Depth beyond which a far range of hills rises again toward its own relief.
    static constexpr float kFarRangeStart = 260.0f, kFarRangeFull = 460.0f;
    static constexpr float kFarRangeRelief = 0.55f;

    /// How much of the raw relief stays at `depth` world units behind the profile (1 at 0).
    static float ReliefKept(float depth);
    /// How far the land sinks at `depth` (0 at 0).
    static float Sink(float depth);
    /// Reshapes every row behind the profile in place (heights stay clamped at 0).
    static void Apply(TerrainShape& shape, float rowSpacing);
};

}  // namespace bw
