/*
 * Scatters scenery by casting random vertical rays onto a chunk and keeping the terrain hits whose
 * slope and height the designation accepts. Plan works from the hits that castDown returns and
 * creates no objects; it yields placements that hold the rotation onto the ground normal and its
 * influence. RotationFrom later blends these with the template's own rotation.
 */
#include "game/terrain/SceneryPlanner.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/platform/Random.h"
#include "game/terrain/TerrainShape.h"

namespace bw {

float SceneryPlanner::SlopeDegrees(Vector3 normal) {
    float len = std::sqrt(Vector3::Dot(normal, normal));
    // A zero normal has no direction and counts as a vertical face.
    if (len <= 0) return 90.0f;
    // Rounding can push the ratio just past 1, where acos would return NaN.
    float c = std::clamp(normal.y / len, -1.0f, 1.0f);
    return std::acos(c) * 180.0f / std::numbers::pi_v<float>;
}

Quaternion SceneryPlanner::UpToNormal(Vector3 normal) {
    float len = std::sqrt(Vector3::Dot(normal, normal));
    if (len <= 0) return Quaternion::identity();
    Vector3 n = normal / len;
    Vector3 axis = Vector3::Cross(Vector3::up(), n);
    float s = std::sqrt(Vector3::Dot(axis, axis));
    // The cross product's length is the sine of the angle, so near zero it gives no usable axis:
    // the normal points up (no turn) or down (a half turn about x).
    if (s < 1e-6f) return n.y > 0 ? Quaternion::identity() : Quaternion::AngleAxis(180, {1, 0, 0});
    return Quaternion::AngleAxis(SlopeDegrees(n), axis);
}

Quaternion SceneryPlanner::Nlerp(Quaternion a, Quaternion b, float t) {
    float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // q and -q are the same rotation; flipping b when the dot product is negative keeps the blend
    // on the shorter arc.
    float sign = dot < 0 ? -1.0f : 1.0f;
    Quaternion q{a.x + (sign * b.x - a.x) * t, a.y + (sign * b.y - a.y) * t,
                 a.z + (sign * b.z - a.z) * t, a.w + (sign * b.w - a.w) * t};
    return q.normalized();
}

Quaternion SceneryPlacement::RotationFrom(Quaternion templateRotation) const {
    return SceneryPlanner::Nlerp(templateRotation, toNormal, normalInfluence);
}

std::vector<SceneryPlacement> SceneryPlanner::Plan(
    const std::vector<TerrainPrefabDesignation>& designations, Vector3 chunkPosition,
    float waterLevel, const CastDown& castDown) {
    std::vector<SceneryPlacement> out;
    // The depth range starts at the profile row's index less the chunk's z (27 for z = −21),
    // which keeps scenery behind the ground line.
    const float zLow = static_cast<float>(TerrainLayout::levelStart) - chunkPosition.z;
    for (size_t d = 0; d < designations.size(); ++d) {
        const TerrainPrefabDesignation& D = designations[d];
        for (int32_t attempt = 0; attempt < D.Count; ++attempt) {
            float x = Random::Range(0.0f, TerrainLayout::Width);
            float z = Random::Range(zLow, 500.0f);
            // The ray starts 601 above the chunk's origin and is 700 long, so it ends 99 below it.
            std::vector<GroundHit> hits =
                castDown ? castDown(chunkPosition + Vector3{x, 601.0f, z}, 700.0f)
                         : std::vector<GroundHit>{};
            // One attempt can place several objects, one for each accepted terrain hit along the
            // ray.
            for (const GroundHit& hit : hits) {
                if (!hit.terrain) continue;
                if (!D.Accepts(SlopeDegrees(hit.normal), hit.point.y, waterLevel)) continue;
                SceneryPlacement p;
                p.designation = d;
                p.point = hit.point;
                // Scale is drawn only for accepted hits, so a change in what is accepted shifts
                // every later draw of a seeded run.
                p.scale = Random::Range(D.ScaleLow, D.ScaleHigh);
                p.toNormal = UpToNormal(hit.normal);
                p.normalInfluence = D.NormalInfluence;
                out.push_back(p);
            }
        }
    }
    return out;
}

}  // namespace bw
