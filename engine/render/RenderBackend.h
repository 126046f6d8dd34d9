#pragma once
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/DrawList.h"
#include "engine/render/Image.h"

namespace bw {

/// A point light as the backends take it; `color` already carries the intensity.
struct LightData {
    Vector3 position;
    Color color;
    float range;
};

/// Everything about a frame that is not geometry.
struct FrameParams {
    int width = 1, height = 1;
    Color clearColor = Color::black();
    Matrix4x4 viewProjection;
    Vector3 cameraPosition;
    Color ambient = Color::white();
    bool fog = false;
    Color fogColor;
    float fogStart = 0, fogEnd = 1;
    std::vector<LightData> lights;
    /// Backdrop recession (see `Camera::backdropDepth`): depth 0 is off; `warpCenter` is the
    /// eye line's point the backdrop shrinks toward.
    float warpDepth = 0, warpPlaneZ = 0;
    Vector2 warpCenter;
};

/// Where the backdrop recession draws a backdrop point (the vertex shader does the same).
inline Vector3 RecededPoint(const FrameParams& f, Vector3 p) {
    if (f.warpDepth <= 0 || p.z <= f.warpPlaneZ) return p;
    float s = f.warpDepth / (f.warpDepth + (p.z - f.warpPlaneZ));
    return {f.warpCenter.x + (p.x - f.warpCenter.x) * s,
            f.warpCenter.y + (p.y - f.warpCenter.y) * s, p.z};
}

/// Where a frame's batches go: the GPU, or nowhere.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual const char* name() const = 0;
    /// Clears to the frame's colour and draws every batch in order.
    virtual void Draw(const FrameParams& frame, const DrawList& list) = 0;
    /// The last drawn frame (bottom row first).
    virtual Image ReadPixels() = 0;
    /// Waits until everything handed to the GPU so far is drawn.
    virtual void Finish() {}
};

/// Draws nothing; its pictures are the clear colour. Used when no GL context can be had.
class NullBackend : public RenderBackend {
public:
    const char* name() const override { return "null"; }
    void Draw(const FrameParams& frame, const DrawList&) override { last_ = frame; }
    Image ReadPixels() override { return Image(last_.width, last_.height, last_.clearColor); }

private:
    FrameParams last_;
};

}  // namespace bw
