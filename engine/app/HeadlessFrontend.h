#pragma once
#include <memory>
#include <string>

#include "engine/app/Frontend.h"

namespace bw {

class App;
class OffscreenContext;
class Renderer;
class UiHost;

/// The game without a window: no input of its own (scripts inject it), each frame drawn offscreen
/// through GL (EGL surfaceless or pbuffer), interface included, so screenshots show what a
/// window would; or through the null renderer when no GL can be had, which it says in one log
/// line (the interface is then still laid out, so panels and their named rectangles work).
class HeadlessFrontend : public Frontend {
public:
    explicit HeadlessFrontend(int width = 1280, int height = 720);
    ~HeadlessFrontend() override;

    void Draw(Scene& scene) override;
    /// Writes the last frame as PNG (drawing one first if none was). Fails without GL: a blank
    /// picture would pass for the world.
    bool SaveScreenshot(const std::string& path) override;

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
    bool drawn_ = false;
};

/// The frontend `--headless` runs with.
std::unique_ptr<Frontend> MakeHeadlessFrontend(App& app);

}  // namespace bw
