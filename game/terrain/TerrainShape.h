#pragma once
#include <cstdint>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "game/terrain/TerrainNoiseLayer.h"

namespace bw {

class RidgedNoise;

/// Sizes of a terrain chunk in its local frame.
struct TerrainLayout {
    static constexpr float Width = 500.0f;    ///< x extent of a chunk, world units
    static constexpr float Height = 600.0f;   ///< world height of a grid value of 1
    static constexpr float ChunkZ = -21.0f;   ///< world z of every chunk object
    static constexpr int32_t levelStart = 6;  ///< grid row cut out as the 2D ground profile
    static constexpr int32_t dropStart = 4;   ///< rows below this are held at 0
    static constexpr float useZ = 15.25f;     ///< local depth of the profile line and cut face top
    static constexpr float edgeBottomZ = 10.0f;  ///< local depth of the cut face's bottom edge
    /// Local depth where the drawn backdrop starts to recede (a hair behind the profile, so the
    /// water's front face can stand between the two and still be drawn flat).
    static constexpr float backdropZ = useZ + 0.1f;
    /// Grid size of the shipped chunks (r × r samples).
    static constexpr int32_t Resolution = 197;
    /// Depth between grid rows, chosen so the profile row lies at `useZ` and the first raised
    /// row near the cut face's bottom edge; cells come out nearly square.
    static constexpr float RowSpacing = useZ / static_cast<float>(levelStart);
    /// z extent of the shipped height field.
    static constexpr float Depth = RowSpacing * static_cast<float>(Resolution - 1);
};

/// Everything a chunk builds from the noise layers, before any of it meets physics or drawing.
struct TerrainShape {
    int32_t resolution = 0;
    /// r × r grid values, row k (into the depth) major: heights[k * r + j], clamped at 0.
    std::vector<float> heights;
    /// Closed ground outline: the profile left to right, then back along y = 0 (2r points).
    std::vector<Vector2> groundPath;
    /// The cut face: the profile at depth `useZ`, then the bottom at depth 10 (2r points).
    std::vector<Vector3> edgePoints;
    /// The profile at depth `useZ` (r points).
    std::vector<Vector3> linePoints;

    float Height(int32_t k, int32_t j) const {
        return heights[static_cast<size_t>(k) * resolution + j];
    }
    /// Profile height (world units, chunk-local) at chunk-local x, linear between points.
    float GroundHeightAt(float localX) const;
};

/// Evaluates the layer stack over an r × r grid for chunk (tileX, tileY). r below 2 gives an
/// empty shape; no layers give flat ground at 0.
TerrainShape BuildTerrainShape(const std::vector<TerrainNoiseLayer>& layers,
                               const RidgedNoise& noise, int32_t r, int32_t tileX, int32_t tileY);

}  // namespace bw
