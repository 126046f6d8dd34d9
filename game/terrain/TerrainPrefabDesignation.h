#pragma once
#include <cstdint>
#include <string>

namespace bw {

/// One kind of scenery an environment scatters over its landscape.
struct TerrainPrefabDesignation {
    /// Name of the scenery template to copy.
    std::string PrefabObject;
    /// Placement attempts per chunk.
    int32_t Count = 50;
    /// Range of the uniform scale.
    float ScaleLow = 1.5f, ScaleHigh = 2.5f;
    /// Steepest slope in degrees the object may stand on.
    float AngleHigh = 20.0f;
    /// 0..1: how far the object leans from upright toward the ground normal.
    float NormalInfluence = 0.0f;
    /// True: only below the water line; false: only above it.
    bool UnderWater = false;

    /// Whether a ground hit with this slope (degrees from upright) at height `hitY` takes it.
    bool Accepts(float slopeDegrees, float hitY, float waterLevel) const {
        if (slopeDegrees > AngleHigh) return false;
        return (hitY < waterLevel) == UnderWater;
    }
};

}  // namespace bw
