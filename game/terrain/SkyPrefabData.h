#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace bw {

/// The clouds of an environment's sky.
struct SkyPrefabData {
    /// Names of the cloud templates, at least one.
    std::vector<std::string> cloudPrefabs;
    int32_t cloudsPerTile = 50;
    /// Height range of the clouds, world units.
    float lowestAltitude = 275.0f, highestAltitude = 350.0f;
    /// Range of the factor applied to a cloud's own scale.
    float scaleLow = 1.0f, scaleHigh = 3.0f;
};

}  // namespace bw
