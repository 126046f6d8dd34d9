#pragma once
#include <memory>
#include <string>

#include "engine/app/Frontend.h"

namespace bw {

class App;
class OffscreenContext;
class Renderer;
class UiHost;

/// The game without a window: no input of its own (scripts inject it). Every frame lays out the
/// interface (panels, named rectangles and clicks work) and sizes the camera, but a picture is
/// rasterised offscreen through GL (EGL surfaceless or pbuffer) only when one is wanted — a
/// screenshot, a project picture — and waited for, so software GL never piles up frames nobody
/// looks at. Without GL it says so in one log line and screenshots are refused.
class HeadlessFrontend : public Frontend {
public:
    explicit HeadlessFrontend(int width = 1280, int height = 720);
    ~HeadlessFrontend() override;

    void Draw(Scene& scene) override;
    /// Writes the last frame as PNG (drawing one first if none was). Fails without GL: a blank
    /// picture would pass for the world.
    bool SaveScreenshot(const std::string& path) override;
    /// Rasterises the last frame (world, then interface) and waits for GL to finish it. False
    /// without GL.
    bool DrawPicture();
    /// Pictures rasterised so far (for tests and benchmarks).
    int picturesDrawn() const { return picturesDrawn_; }

    Renderer& renderer() { return *renderer_; }
    bool hasGl() const;
    int width() const { return width_; }
    int height() const { return height_; }

private:
    std::unique_ptr<OffscreenContext> context_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<UiHost> ui_;
    int width_, height_;
    Scene* lastScene_ = nullptr;
    bool pictureCurrent_ = false;  // the offscreen picture shows the last frame
    int picturesDrawn_ = 0;
};

/// The frontend `--headless` runs with.
std::unique_ptr<Frontend> MakeHeadlessFrontend(App& app);

}  // namespace bw
