/*
 * Turns a finished height grid into texture weights, and those weights into vertex colours.
 * Weights measures the slope at each grid cell from neighbouring heights and passes slope and
 * height to CellWeights, which divides the cell between the four textures. Colors then blends four
 * colours by such a list and keeps its order, so colour n belongs to cell n.
 */
#include "game/terrain/TerrainPainter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "game/terrain/TerrainShape.h"

namespace bw {

namespace {
// 0 at or below lo, 1 at or above hi, linear between (a step when the stops meet).
float Ramp(float x, float lo, float hi) {
    if (x <= lo) return 0.0f;
    if (x >= hi) return 1.0f;
    return (x - lo) / (hi - lo);
}
}  // namespace

std::array<float, 4> TerrainPainter::CellWeights(float slopeDegrees, float height) const {
    float steep = Ramp(slopeDegrees, slopeStops[0], slopeStops[1]);
    float toMiddle = Ramp(height, heightStops[0], heightStops[1]);
    float toTop = Ramp(height, heightStops[2], heightStops[3]);
    float flat = 1.0f - steep;
    // Each split shares out what the one before left over, so the four weights sum to 1. With the
    // default stops, a slope of 50 and a height of 0.2 give steep 0.5, toMiddle 0.5 and toTop 0,
    // hence {0.5, 0.25, 0.25, 0}.
    return {steep, flat * (1.0f - toMiddle), flat * toMiddle * (1.0f - toTop),
            flat * toMiddle * toTop};
}

std::vector<std::array<float, 4>> TerrainPainter::Weights(const TerrainShape& shape,
                                                          float rowSpacing) const {
    const int r = shape.resolution;
    std::vector<std::array<float, 4>> out;
    if (r < 2) return out;
    out.reserve(static_cast<size_t>(r) * r);
    const float dx = TerrainLayout::Width / static_cast<float>(r - 1);
    const float rad = 180.0f / std::numbers::pi_v<float>;
    for (int k = 0; k < r; ++k) {
        for (int j = 0; j < r; ++j) {
            // Central differences inside, one-sided at the borders; heights in world units.
            int j0 = std::max(j - 1, 0), j1 = std::min(j + 1, r - 1);
            int k0 = std::max(k - 1, 0), k1 = std::min(k + 1, r - 1);
            // The divisor counts the grid steps really spanned, 2 inside and 1 at a border; r of
            // at least 2 keeps it above 0.
            float gx = (shape.Height(k, j1) - shape.Height(k, j0)) * TerrainLayout::Height /
                       (dx * static_cast<float>(j1 - j0));
            float gz = (shape.Height(k1, j) - shape.Height(k0, j)) * TerrainLayout::Height /
                       (rowSpacing * static_cast<float>(k1 - k0));
            float slope = std::atan(std::sqrt(gx * gx + gz * gz)) * rad;
            out.push_back(CellWeights(slope, shape.Height(k, j)));
        }
    }
    return out;
}

std::vector<Color> TerrainPainter::Colors(const std::vector<std::array<float, 4>>& weights,
                                          const std::array<Color, 4>& textureColors) {
    std::vector<Color> out;
    out.reserve(weights.size());
    for (const auto& w : weights) {
        Color c{0, 0, 0, 1};
        for (int i = 0; i < 4; ++i) {
            c.r += textureColors[i].r * w[i];
            c.g += textureColors[i].g * w[i];
            c.b += textureColors[i].b * w[i];
        }
        out.push_back(c);
    }
    return out;
}

}  // namespace bw
