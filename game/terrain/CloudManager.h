#pragma once
#include <functional>
#include <optional>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/terrain/SkyPrefabData.h"

namespace bw {

class Scene;

/// The clouds of the current sky: tiles of clouds side by side that drift left during play and
/// wrap around the camera so the sky never runs out.
class CloudManager : public Component {
public:
    /// The single manager, or null.
    static CloudManager* instance;
    /// Tiles the shipped scene lays side by side (as many as the landscape's chunks).
    static constexpr int kSceneTiles = 3;
    /// How fast the clouds drift left, world units per second.
    static constexpr float kDriftSpeed = 4.0f;

    /// The object whose x the tiles wrap around; unset: the scene's main camera.
    Ref<Object> cameraTx;
    float tileWidth = 500;
    /// The tiles carrying the clouds, side by side.
    std::vector<Ref<Object>> CloudTiles;
    /// The current sky; none before the first environment is chosen.
    std::optional<SkyPrefabData> skyPrefabData;
    /// The clouds made for the current sky.
    std::vector<Ref<Object>> loadedObjs;
    /// Whether the world is playing (clouds stand still while it is paused); unset: never.
    std::function<bool()> playing;

    /// Makes the "Clouds" object with the manager and `tiles` tiles.
    static CloudManager* Build(Scene& scene, int tiles = kSceneTiles);

    /// Replaces every cloud by a fresh set for `skyData`.
    void InitSkyPrefabs(const SkyPrefabData& skyData);
    /// One physics step of drift and wrap for a camera at world x (what every step does in play):
    /// every tile drifts left, and one outside the band from 1.5 tiles left of the camera to the
    /// width of all tiles beyond moves by whole strips of tiles back into it.
    void Drift(float cameraX, float dt);
    /// How many clouds stand now (destroyed ones not counted).
    int cloudCount() const;

    void Awake() override;
    void FixedUpdate() override;
    void OnDestroy() override;
    ~CloudManager() override;
};

}  // namespace bw
