#pragma once

#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/terrain/AtmospherePicture.h"

namespace bw {

class Camera;
class Mesh;
class ParallaxBackground;
class Scene;
struct EnvironmentData;

/// The two atmosphere layers behind the world, pictures that fill the view behind the
/// landscape: the far one shows the stars beyond the air, the near one the bright haze along
/// the horizon. As the camera climbs through the environment's atmosphere band the haze and the
/// sky's colour fade out and the stars come in; an airless world shows its stars at the ground.
class BackgroundManager : public Component {
public:
    /// The single manager, or null.
    static BackgroundManager* instance;
    /// The sky's colour beyond the atmosphere.
    static constexpr Color kSpace{0.02f, 0.02f, 0.05f, 1};
    /// World depths of the far and near layers: behind the whole landscape, inside the view.
    static constexpr float kBackgroundZ = 800, kForegroundZ = 560;

    Ref<ParallaxBackground> AtmosphereMeshBackground, AtmosphereMeshForeground;

    /// Makes the "Atmosphere" object with both layers following `camera`.
    static BackgroundManager* Build(Scene& scene, Camera& camera);
    /// Takes an environment's pictures, air colour and fade band for both layers.
    void SetEnvironment(const EnvironmentData& ed);

    /// The atmosphere's share at the camera (1 in full air, 0 beyond the band) and the sky's
    /// colour there (the air's colour fading into space).
    float fade() const;
    Color skyTint() const;
    /// How strongly each layer's picture shows now (its tint's opacity; 0 without a picture).
    float pictureShown(const ParallaxBackground* layer) const;

    /// The colours a picture takes in full air and beyond it: stars show only beyond the air,
    /// haze (in the air's colour, lightened) only in it.
    struct Tints {
        Color full, faded;
    };
    static Tints PictureTints(const std::string& picture, Color air);

    /// Half the height of `camera`'s view at world depth `z`, world units: the perspective
    /// frustum's there, or the flat view's as its receding backdrop draws that depth.
    static float ViewHalfHeightAt(const Camera& camera, float z);

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;
    ~BackgroundManager() override;

    /// Cuts a layer's quad (`mesh`, a unit square) to the heights where `band` of its picture
    /// falls at the material's texture scale and offset, with the same picture coordinates, so
    /// the clear sky around the haze costs nothing to draw; false when none of it is in the view.
    static bool CutToBand(Mesh& mesh, const PictureBand& band, Vector2 textureScale,
                          Vector2 textureOffset);

private:
    Ref<Camera> camera_;
    // Where each layer's picture can colour anything (background, foreground).
    PictureBand bands_[2];
    Color air_ = Color::white();
    float lastFade_ = 1;
};

}  // namespace bw
