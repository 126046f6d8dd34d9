#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <optional>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/terrain/EnvironmentData.h"

namespace bw {

class Scene;
class TerrainChunk;

/// Keeps three chunks (left, centre, right) around the camera, recycling them as it moves.
class TerrainController : public Component {
public:
    /// The single controller, or null.
    static TerrainController* instance;

    /// Left, centre and right chunk.
    std::array<Ref<TerrainChunk>, 3> tileMap;
    /// Chunk index under the camera, recomputed every physics step.
    int32_t P = 0;
    /// The object whose x decides; unset: the scene's main camera.
    Ref<Object> cameraTx;

    /// Makes the "Terrain" object with the controller and its three chunks at indices −1, 0, 1,
    /// all reading the current environment from `environment`.
    static TerrainController* Build(Scene& scene,
                                    std::function<const EnvironmentData*()> environment);

    /// The recycling step for a camera at world x (what every physics step does).
    void Recycle(float cameraX);
    /// Regenerates every chunk, e.g. for a new environment.
    void RegenerateAll();
    /// Ground profile height at world x, when one of the chunks covers it.
    std::optional<float> GroundHeightAt(float worldX) const;

    void Awake() override;
    void FixedUpdate() override;
    void OnDestroy() override;
    ~TerrainController() override;
};

}  // namespace bw
