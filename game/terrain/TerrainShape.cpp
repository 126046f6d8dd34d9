/*
 * Samples a stack of noise layers into a height grid and cuts the 2D ground profile out of one of
 * its rows. BuildTerrainShape runs the layers in order, each combining with the grid the previous
 * one left, and adds the bottom edges of the outlines once the layers are done. GroundHeightAt
 * reads the first half of groundPath back, so it depends on the point order set here.
 */
#include "game/terrain/TerrainShape.h"

#include <algorithm>
#include <cmath>

#include "game/terrain/RidgedNoise.h"

namespace bw {

TerrainShape BuildTerrainShape(const std::vector<TerrainNoiseLayer>& layers,
                               const RidgedNoise& noise, int32_t r, int32_t tileX, int32_t tileY) {
    TerrainShape s;
    if (r < 2) return s;
    s.resolution = r;
    s.heights.assign(static_cast<size_t>(r) * r, 0.0f);
    s.groundPath.resize(2 * static_cast<size_t>(r));
    s.edgePoints.resize(2 * static_cast<size_t>(r));
    s.linePoints.resize(r);

    const float step = TerrainLayout::Width / static_cast<float>(r - 1);
    const int32_t levelStart = TerrainLayout::levelStart, dropStart = TerrainLayout::dropStart;
    for (int32_t j = 0; j < r; ++j) {
        float x = step * static_cast<float>(j);
        s.groundPath[j] = {x, 0.0f};
        s.edgePoints[j] = {x, 0.0f, TerrainLayout::useZ};
        s.linePoints[j] = {x, 0.0f, TerrainLayout::useZ};
    }
    // The chunk offsets are whole multiples of the grid, so neighbouring chunks share an edge.
    const float originX = static_cast<float>(static_cast<int64_t>(r - 1) * tileX);
    const float originY = static_cast<float>(static_cast<int64_t>(r - 1) * tileY);
    const size_t count = layers.size();

    // The clamp in the inner loop runs per layer, so the next layer builds on 0 where this one
    // went negative. The profile points are overwritten per layer too and end with the last
    // layer's value.
    for (const TerrainNoiseLayer& L : layers) {
        for (int32_t j = 0; j < r; ++j) {
            for (int32_t k = 0; k < r; ++k) {
                float& h = s.heights[static_cast<size_t>(k) * r + j];
                if (k < dropStart) {
                    h = 0.0f;
                    continue;
                }
                // Rows between the drop and the profile repeat the profile row: a flat shelf in
                // front of the ground line.
                int32_t row = std::max(k, levelStart);
                // With r = 197, column 196 of tile 0 and column 0 of tile 1 both sample at
                // Frequency * 196.
                float u = L.Frequency * originX + L.Frequency * static_cast<float>(j);
                float v = L.Frequency * originY + L.Frequency * static_cast<float>(row);
                h = L.Combine(h, L.Value(noise, u, v), count);
                if (k == levelStart) {
                    // Recorded before the clamp: the ground may dip below 0 where the field cannot.
                    float y = h * TerrainLayout::Height;
                    s.groundPath[j].y = y;
                    s.edgePoints[j].y = y;
                    s.linePoints[j].y = y;
                }
                if (h < 0.0f) h = 0.0f;
            }
        }
    }
    for (int32_t i = 0; i < r; ++i) {
        // Walking the x values backwards keeps the outline from crossing over itself: for r = 3
        // they run 0, 250, 500, 500, 250, 0.
        s.groundPath[r + i] = {s.groundPath[r - 1 - i].x, 0.0f};
        s.edgePoints[r + i] = {s.edgePoints[r - 1 - i].x, 0.0f, TerrainLayout::edgeBottomZ};
    }
    return s;
}

float TerrainShape::GroundHeightAt(float localX) const {
    if (resolution < 2) return 0.0f;
    const float step = TerrainLayout::Width / static_cast<float>(resolution - 1);
    float f = std::clamp(localX / step, 0.0f, static_cast<float>(resolution - 1));
    // At the right end f is resolution - 1; holding j one lower gives t = 1 and so the last
    // profile point. Without the limit, j + 1 would be the first point of the bottom edge.
    int32_t j = std::min(static_cast<int32_t>(f), resolution - 2);
    float t = f - static_cast<float>(j);
    return groundPath[j].y + (groundPath[j + 1].y - groundPath[j].y) * t;
}

}  // namespace bw
