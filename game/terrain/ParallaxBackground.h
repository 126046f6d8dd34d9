#pragma once
#include <functional>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace bw {

class Material;

/// A background layer that follows the camera: its texture scrolls with the camera's motion
/// (slower than the world, for depth), it stays at its own height when grounded, and it fades
/// between two tints as the camera climbs through the atmosphere.
class ParallaxBackground : public Component {
public:
    /// Scroll factors for the perspective and the flat camera.
    Vector2 parallax3D{0.2f, 0.2f}, parallax2D{0.1f, 0.1f};
    /// Keeps its own height instead of the camera's.
    bool Grounded = true;
    /// Where it stood when it first became active.
    Vector3 worldPosition;
    bool useFadeOut = true, invertFadeOut = false;
    /// Below this camera speed the tint eases toward full (0: off), units per second.
    float minVelocity = 0;
    Color colorFull = Color::white(), colorFaded = Color::black();
    /// Altitudes (camera height plus the world's height offset) of the fade band.
    float FadeOutStart = 40000, FadeOutEnd = 48000;
    /// The material whose texture scrolls and whose colour takes the tint; none: only `tint`.
    Material* material = nullptr;
    /// The texture's repeat scale.
    Vector2 textureScale{1, 1};
    /// The camera it follows (position, velocity, flat or not) and the world's height offset.
    std::function<Vector3()> cameraPosition;
    std::function<Vector2()> cameraVelocity;
    std::function<bool()> cameraFlat;
    std::function<float()> heightOffset;
    /// Called with each frame's tint (e.g. the sky colour).
    std::function<void(Color)> tintChanged;
    /// The world size (width, height) of the camera's view at world depth z; set: the layer is
    /// scaled every frame to cover the view with `coverMargin` to spare, wherever it stands.
    std::function<Vector2(float z)> coverSize;
    float coverMargin = 1.05f;
    /// The screen's size in pixels, and how many screen pixels one repeat of the picture spans
    /// (0: the picture spans the layer once), so a picture keeps its size on screen at every zoom.
    std::function<Vector2()> screenPixels;
    float tilePixels = 0;

    /// 1 at or below `start`, 0 at or above `end`, linear between (a step when they meet).
    static float FadeValue(float altitude, float start, float end);
    /// The share of the full tint at `altitude` and camera `speed` (the fade's m).
    float FadeShare(float altitude, float speed) const;
    /// The tint at that share: full at 1, faded at 0.
    Color TintAt(float share) const { return Color::Lerp(colorFull, colorFaded, 1 - share); }

    /// The last frame's share and tint.
    float share() const { return share_; }
    Color tint() const { return tint_; }

    void Start() override;
    void Update() override;

private:
    float share_ = 1;
    Color tint_ = Color::white();
};

}  // namespace bw
