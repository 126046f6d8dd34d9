/*
 * Moves a background layer with the camera while scrolling its texture at a fraction of the
 * camera's speed. Update sizes the layer first, because the texture scroll divides by that size,
 * then sets the position and last the fade, whose share becomes a tint for the material and the
 * callback. Without a cameraPosition callback the whole frame is skipped.
 */
#include "game/terrain/ParallaxBackground.h"

#include "engine/render/Material.h"
#include "engine/scene/Object.h"

namespace bw {

float ParallaxBackground::FadeValue(float a, float start, float end) {
    if (a <= start) return 1;
    if (a >= end) return 0;
    // Equal limits have already returned, so this never divides by zero; 44000 in a band of 40000
    // to 48000 gives 0.5.
    return 1 - (a - start) / (end - start);
}

float ParallaxBackground::FadeShare(float altitude, float speed) const {
    float v = FadeValue(altitude, FadeOutStart, FadeOutEnd);
    float m = invertFadeOut ? 1 - v : v;
    if (minVelocity > 0 && speed < minVelocity) m *= speed / minVelocity;
    return m;
}

void ParallaxBackground::Start() { worldPosition = transform().position(); }

void ParallaxBackground::Update() {
    if (!cameraPosition) return;
    const Vector3 cam = cameraPosition();
    const Vector2 velocity = cameraVelocity ? cameraVelocity() : Vector2{};
    const bool flat = cameraFlat ? cameraFlat() : true;
    const Vector2 f = flat ? parallax2D : parallax3D;
    if (coverSize) {
        const Vector2 c = coverSize(transform().position().z) * coverMargin;
        transform().SetLocalScale({c.x, c.y, 1});
    }
    if (tilePixels > 0 && screenPixels) {
        const Vector2 px = screenPixels() * (coverMargin / tilePixels);
        textureScale = px;
    }
    if (material) material->mainTextureScale = textureScale;
    const Vector3 k = transform().localScale();
    const float dt = time().deltaTime;
    if (material && k.x != 0 && k.y != 0) {
        // textureScale / k is repeats per world unit: a factor of 0.1, 4 repeats and a width of
        // 200 scroll 0.0002 repeats per unit of camera travel.
        Vector2 rate{f.x * textureScale.x * 0.1f / k.x, f.y * textureScale.y * 0.1f / k.y};
        material->mainTextureOffset =
            material->mainTextureOffset + Vector2{rate.x * velocity.x, rate.y * velocity.y} * dt;
    }
    const Vector3 at = transform().position();
    transform().SetPosition({cam.x, Grounded ? at.y : cam.y, at.z});
    if (!useFadeOut) return;
    const float altitude = cam.y + (heightOffset ? heightOffset() : 0.0f);
    share_ = FadeShare(altitude, velocity.magnitude());
    tint_ = TintAt(share_);
    if (material) material->color = tint_;
    if (tintChanged) tintChanged(tint_);
}

}  // namespace bw
