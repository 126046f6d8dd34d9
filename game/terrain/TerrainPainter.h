#pragma once
#include <array>
#include <vector>

#include "engine/math/Color.h"

namespace bw {

struct TerrainShape;

/// Our texturing step for the landscape: per grid cell, how much of each of the four height
/// textures shows. Texture 0 covers the steep ground (fading in between the two slope stops);
/// textures 1..3 follow the height: 1 below the first stop, blending into 2 between the first
/// two stops, 2 up to the third, blending into 3 between the last two.
class TerrainPainter {
public:
    /// Slope stops in degrees and height stops as fractions of the full height.
    std::array<float, 2> slopeStops{40.0f, 60.0f};
    std::array<float, 4> heightStops{0.1f, 0.3f, 0.5f, 0.762f};

    /// Four weights per cell summing to 1, cells in the grid's order (row k major).
    std::vector<std::array<float, 4>> Weights(const TerrainShape& shape, float rowSpacing) const;
    /// The weights of one cell from its slope (degrees) and height (fraction).
    std::array<float, 4> CellWeights(float slopeDegrees, float height) const;
    /// Per-vertex colours of the height-field mesh: the textures' colours blended by weight.
    static std::vector<Color> Colors(const std::vector<std::array<float, 4>>& weights,
                                     const std::array<Color, 4>& textureColors);
};

}  // namespace bw
