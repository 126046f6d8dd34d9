#pragma once
#include <SDL.h>

#include <chrono>
#include <memory>
#include <string>

#include "engine/app/Frontend.h"
#include "engine/app/WindowPlacement.h"
#include "engine/input/SdlInput.h"
#include "engine/math/Vector2.h"

namespace bw {

class Renderer;
class UiHost;

/// The game window: an SDL2 window with an OpenGL 3.3 core context, input from its events, the
/// scene drawn through the main camera with the interface on top, and our own frame cap (vsync
/// is asked for but cannot be relied on, e.g. under Xvfb).
class WindowFrontend : public Frontend {
public:
    /// Opens the window; null with the reason in `error` when there is no display or no GL 3.3.
    /// Without a size it opens where the player left it last time (size, place, full screen, as
    /// kept in the settings), or at first start at a size that fits the display, and keeps its
    /// new place in the settings when it closes.
    static std::unique_ptr<WindowFrontend> Create(std::string* error = nullptr, int width = 0,
                                                  int height = 0);
    ~WindowFrontend() override;

    bool Poll() override;
    void Draw(Scene& scene) override;
    void Present() override;
    bool SaveScreenshot(const std::string& path) override;

    /// Frames per second the loop is held to (0: no cap beyond vsync).
    void SetFrameCap(int fps) { frameCap_ = fps; }
    /// Window size in window (screen) pixels, and the drawable size in GL pixels.
    Vector2 windowSize() const;
    Vector2 drawableSize() const;
    UiHost& ui() { return *ui_; }
    Renderer& renderer() { return *renderer_; }
    SDL_Window* window() const { return window_; }
    /// The windowed place (kept while full screen) and whether the window is full screen.
    WindowPlacement placement() const;
    /// Full screen on the window's display, or back to the windowed place (F11 toggles).
    void SetFullScreen(bool on);
    /// Resizes the windowed window (as a player dragging its edge would).
    void SetWindowSize(int width, int height);

private:
    WindowFrontend() = default;
    void UpdateScale();
    void KeepFrame(int w, int h);
    void NoteWindowedPlace();
    void RememberPlacement() const;

    SDL_Window* window_ = nullptr;
    SDL_GLContext gl_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<UiHost> ui_;
    SdlInput input_;
    bool remember_ = false;
    bool fullScreen_ = false;
    ScreenRect windowed_;
    int frameCap_ = 60;
    std::chrono::steady_clock::time_point nextFrame_{};
    // The last presented frame, kept on the GPU: the back buffer is undefined after a swap and
    // a screenshot may be asked for at any time.
    unsigned keptFbo_ = 0, keptColor_ = 0;
    int keptW_ = 0, keptH_ = 0;
    bool haveKept_ = false;
};

}  // namespace bw
