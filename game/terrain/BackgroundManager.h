#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace bw {

class Camera;
class ParallaxBackground;
class Scene;
struct EnvironmentData;

/// The two atmosphere layers behind the world: the far one tints the sky, the near one the haze;
/// both fade out as the camera climbs through the environment's atmosphere band into space.
class BackgroundManager : public Component {
public:
    /// The single manager, or null.
    static BackgroundManager* instance;
    /// The sky's colour beyond the atmosphere.
    static constexpr Color kSpace{0.02f, 0.02f, 0.05f, 1};

    Ref<ParallaxBackground> AtmosphereMeshBackground, AtmosphereMeshForeground;

    /// Makes the "Atmosphere" object with both layers following `camera`.
    static BackgroundManager* Build(Scene& scene, Camera& camera);
    /// Takes an environment's atmosphere colour and fade band for both layers.
    void SetEnvironment(const EnvironmentData& ed);

    void Awake() override;
    void OnDestroy() override;
    ~BackgroundManager() override;
};

}  // namespace bw
