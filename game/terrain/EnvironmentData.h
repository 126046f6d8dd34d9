#pragma once
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "game/terrain/HeightTexture.h"
#include "game/terrain/SkyPrefabData.h"
#include "game/terrain/TerrainNoiseLayer.h"
#include "game/terrain/TerrainPrefabDesignation.h"

namespace bw {

/// A named world setting: gravity, water, air, sky and the recipe of its landscape.
struct EnvironmentData {
    /// Name shown on the pickers.
    std::string environmentName;
    /// Picture shown on the pickers (a file in the data folder).
    std::string sprite;
    /// World units per second squared, downwards.
    float Gravity = 9.86f;
    /// Height of the water surface in world units; 0 or below means no water.
    float waterLevel = -10.0f;
    /// Air pressure; 14.7 is standard air (air drag 0.05).
    float AtmospherePressure = 14.7f;
    /// Altitudes over which the atmosphere fades out.
    float AtmosphereFadeoutStart = 40000.0f, AtmosphereFadeoutEnd = 48000.0f;
    /// Colour of the fog.
    Color AtmosphereColor{0.75f, 0.85f, 1.0f};
    /// Pictures of the far and near atmosphere layers.
    std::string AtmosphereImageBackground, AtmosphereImageForeground;
    /// The landscape, applied in order; at least one.
    std::vector<TerrainNoiseLayer> NoiseLayers;
    /// Ground textures painted by slope (the first) and height (the rest); at least four.
    std::vector<HeightTexture> HeightTextures;
    /// The scenery.
    std::vector<TerrainPrefabDesignation> PrefabDesignations;
    /// The clouds.
    bw::SkyPrefabData SkyPrefabData;
};

}  // namespace bw
