#pragma once
#include <functional>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "game/terrain/TerrainPrefabDesignation.h"

namespace bw {

/// One hit of a downward ray: where, the ground's normal, and whether it is tagged "Terrain".
struct GroundHit {
    Vector3 point;
    Vector3 normal;
    bool terrain = false;
};

/// One scenery object to make: which designation, where, how big, leaning how far.
struct SceneryPlacement {
    size_t designation = 0;
    Vector3 point;
    float scale = 1;
    /// The rotation that turns up onto the ground normal, and how far the object leans to it.
    Quaternion toNormal;
    float normalInfluence = 0;
    /// The object's rotation, blended from its template's rotation toward the ground normal.
    Quaternion RotationFrom(Quaternion templateRotation) const;
};

/// Decides where a chunk's scenery stands. The random draws come from the shared generator in
/// a fixed order (per attempt x, z; per placement its scale), so a seeded run repeats.
class SceneryPlanner {
public:
    /// All hits of a ray from `origin` straight down, `length` long.
    using CastDown = std::function<std::vector<GroundHit>(Vector3 origin, float length)>;

    /// Placements for every designation in order, `Count` attempts each, over the chunk whose
    /// object sits at `chunkPosition`.
    static std::vector<SceneryPlacement> Plan(
        const std::vector<TerrainPrefabDesignation>& designations, Vector3 chunkPosition,
        float waterLevel, const CastDown& castDown);
    /// Angle in degrees between a normal and straight up.
    static float SlopeDegrees(Vector3 normal);
    /// The rotation that turns straight up onto `normal`.
    static Quaternion UpToNormal(Vector3 normal);
    /// Normalised linear blend from a to b by t, the short way round.
    static Quaternion Nlerp(Quaternion a, Quaternion b, float t);
};

}  // namespace bw
