#pragma once
#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/render/DrawList.h"
#include "engine/render/Image.h"
#include "engine/render/RenderBackend.h"

namespace bw {

class Camera;
class Scene;

/// Draws a scene as a camera sees it: gathers every active renderer's triangles into one list
/// grouped by material, adds up to `kMaxLights` point lights and hands the frame to its backend.
class Renderer {
public:
    static constexpr int kMaxLights = 8;

    explicit Renderer(std::unique_ptr<RenderBackend> backend);
    ~Renderer();
    /// A GL renderer for the current context: into the window's framebuffer, or into its own
    /// offscreen one. Null, with the reason in `error`, when GL 3.3 cannot be used.
    static std::unique_ptr<Renderer> CreateGl(bool offscreen, std::string* error = nullptr);
    /// A renderer that gathers but draws nothing (no GL available).
    static std::unique_ptr<Renderer> CreateNull();

    /// Draws one frame of w × h pixels; sets the camera's pixel size first.
    void Render(Scene& scene, Camera& camera, int width, int height);
    /// A frame with nothing but a colour (no camera in the scene).
    void RenderClear(Color color, int width, int height);
    /// The last drawn frame, bottom row first. In a window, call it before the buffers swap.
    Image ReadPixels();
    /// Waits until the GPU has drawn everything handed to it (software GL queues whole frames).
    void Finish();

    /// Light that reaches every lit surface; point lights add to it.
    Color ambientLight = Color::white();
    bool isNull() const;
    const char* backendName() const { return backend_->name(); }

    struct Stats {
        int renderers = 0;  ///< active renderer components asked for their triangles
        int culled = 0;     ///< active ones left out because the camera cannot see them
        int drawCalls = 0;
        int triangles = 0;
    };
    const Stats& stats() const { return stats_; }
    /// What the last frame drew (for tests).
    const DrawList& lastDrawList() const { return list_; }

private:
    std::unique_ptr<RenderBackend> backend_;
    DrawList list_;
    Stats stats_;
};

}  // namespace bw
