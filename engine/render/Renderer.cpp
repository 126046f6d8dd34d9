/*
 * Turns a scene and a camera into one frame for a backend. `Render` first fills the frame
 * parameters (view, fog, lights), then lets the visible renderers write into the shared draw list,
 * and hands both to the backend. The list and the counts are members that each new frame clears,
 * so they can be read until the next one starts.
 */
#include "engine/render/Renderer.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/GlBackend.h"
#include "engine/render/Light.h"
#include "engine/render/RenderComponent.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"

namespace bw {

Renderer::Renderer(std::unique_ptr<RenderBackend> backend) : backend_(std::move(backend)) {
    // Keeps `backend_` non-null, which the other methods rely on when they call it unchecked.
    if (!backend_) backend_ = std::make_unique<NullBackend>();
}

Renderer::~Renderer() = default;

std::unique_ptr<Renderer> Renderer::CreateGl(bool offscreen, std::string* error) {
    auto gl = GlBackend::Create(offscreen, error);
    // Must return here: the constructor would replace a null backend with the drawless one and
    // hide the failure from the caller.
    if (!gl) return nullptr;
    return std::make_unique<Renderer>(std::move(gl));
}

std::unique_ptr<Renderer> Renderer::CreateNull() {
    return std::make_unique<Renderer>(std::make_unique<NullBackend>());
}

bool Renderer::isNull() const { return dynamic_cast<NullBackend*>(backend_.get()) != nullptr; }

void Renderer::Render(Scene& scene, Camera& camera, int width, int height) {
    // A window of zero height would otherwise reach the camera as a zero pixel size.
    width = std::max(width, 1);
    height = std::max(height, 1);
    camera.SetPixelSize(width, height);
    FrameParams f;
    f.width = width;
    f.height = height;
    f.clearColor = camera.backgroundColor;
    f.viewProjection = camera.projectionMatrix() * camera.worldToCameraMatrix();
    f.cameraPosition = camera.transform().position();
    f.ambient = ambientLight;
    f.fog = camera.fog;
    f.fogColor = camera.fogColor;
    f.fogStart = camera.fogStartDistance;
    f.fogEnd = camera.fogEndDistance;
    // The recession applies only to a plain orthographic camera. Its depth scales with the view:
    // `backdropDepth` 4 at `orthographicSize` 5 gives 20.
    if (camera.orthographic && !camera.hasProjectionOverride() && camera.backdropDepth > 0) {
        f.warpDepth = camera.backdropDepth * camera.orthographicSize;
        f.warpPlaneZ = camera.backdropPlaneZ;
        f.warpCenter = camera.transform().position().xy();
    }

    std::vector<Light*> lights;
    for (Light* l : scene.Registered<Light>())
        if (l->isActiveAndEnabled() && l->intensity > 0 && l->range > 0) lights.push_back(l);
    // The nearest ones matter most when there are more than the shader takes.
    const Vector3 cam = f.cameraPosition;
    // Distance is measured in xy only, so a light's depth does not count against it. The stable
    // sort leaves equally distant lights in the scene's order, so which of them make the cut does
    // not vary by itself.
    std::stable_sort(lights.begin(), lights.end(), [&](Light* a, Light* b) {
        return (a->transform().position() - cam).xy().sqrMagnitude() <
               (b->transform().position() - cam).xy().sqrMagnitude();
    });
    for (size_t i = 0; i < lights.size() && i < static_cast<size_t>(kMaxLights); ++i) {
        const Light* l = lights[i];
        f.lights.push_back(
            {l->transform().position(),
             {l->color.r * l->intensity, l->color.g * l->intensity, l->color.b * l->intensity, 1},
             l->range});
    }

    list_.Clear();
    stats_ = {};
    // Outside the view, nothing is gathered, sorted or uploaded: a box is left out when all its
    // corners lie beyond one side of the picture (tested in clip space, so any projection works).
    struct ClipTest final : ViewTest {
        const FrameParams& f;
        bool receded;
        ClipTest(const FrameParams& frame, bool warped) : f(frame), receded(warped) {}
        // Each corner sets one bit per side it lies beyond, and `all` keeps the bits common to
        // every corner so far. With x from -2 to 2 and `cw` 1, the first corner gives 2 and the
        // second 1; 2 & 1 is 0, so the box is kept and the loop ends. A box beyond two different
        // sides but no single one is also kept, which costs drawing but loses nothing.
        bool Outside(const Vector3& mn, const Vector3& mx) const override {
            const Matrix4x4& vp = f.viewProjection;
            unsigned all = 0xF;
            for (int i = 0; i < 8 && all; ++i) {
                Vector3 c{i & 1 ? mx.x : mn.x, i & 2 ? mx.y : mn.y, i & 4 ? mx.z : mn.z};
                // The recession scales each depth about one point, so the box's corners still
                // bound it.
                if (receded) c = RecededPoint(f, c);
                float x = c.x, y = c.y, z = c.z;
                float cx = vp.at(0, 0) * x + vp.at(0, 1) * y + vp.at(0, 2) * z + vp.at(0, 3);
                float cy = vp.at(1, 0) * x + vp.at(1, 1) * y + vp.at(1, 2) * z + vp.at(1, 3);
                float cw = vp.at(3, 0) * x + vp.at(3, 1) * y + vp.at(3, 2) * z + vp.at(3, 3);
                // Comparing with `cw` instead of dividing by it avoids a division by zero. A NaN
                // fails all four comparisons, so such a box counts as visible.
                unsigned out = (cx > cw ? 1u : 0u) | (cx < -cw ? 2u : 0u) | (cy > cw ? 4u : 0u) |
                               (cy < -cw ? 8u : 0u);
                all &= out;
            }
            return all != 0;
        }
    };
    // Both tests hold a reference to `f`, so its matrix and warp values must be set by now.
    const ClipTest plain(f, false), receded(f, true);
    const auto& drawers = scene.Registered<RenderComponent>();
    // The count is fixed before the loop, so a renderer appended to the list during `Gather` is
    // not visited this frame.
    for (size_t i = 0, n = drawers.size(); i < n; ++i) {
        RenderComponent* r = drawers[i];
        // Hidden and inactive renderers count neither as drawn nor as culled.
        if (!r->visible || !r->isActiveAndEnabled()) continue;
        const bool warped = f.warpDepth > 0 && r->sharedMaterial && r->sharedMaterial->background;
        if (r->Gather(list_, warped ? receded : plain))
            ++stats_.renderers;
        else
            ++stats_.culled;
    }
    // Comes before the counts, so they describe the list exactly as the backend gets it.
    list_.Finish();
    stats_.drawCalls = static_cast<int>(list_.batches.size());
    stats_.triangles = static_cast<int>(list_.indices.size() / 3);
    backend_->Draw(f, list_);
}

void Renderer::RenderClear(Color color, int width, int height) {
    FrameParams f;
    f.width = std::max(width, 1);
    f.height = std::max(height, 1);
    f.clearColor = color;
    // Emptied so that the backend and `lastDrawList` do not see the previous frame's triangles.
    list_.Clear();
    stats_ = {};
    backend_->Draw(f, list_);
}

Image Renderer::ReadPixels() { return backend_->ReadPixels(); }

void Renderer::Finish() { backend_->Finish(); }

}  // namespace bw
