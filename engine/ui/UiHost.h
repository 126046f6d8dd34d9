#pragma once
#include <SDL.h>

#include <set>
#include <string>
#include <vector>

#include "engine/math/Vector2.h"

struct ImGuiContext;

namespace bw {

class GuiComponent;
class Scene;

/// The Dear ImGui host: owns the interface context, the font at the interface scale, and runs
/// one interface frame over the scene's `GuiComponent`s. In a window it draws through the GL
/// backend; without one it still lays out every control, so named rectangles and panel logic
/// work in headless runs.
class UiHost {
public:
    UiHost();
    ~UiHost();
    UiHost(const UiHost&) = delete;
    UiHost& operator=(const UiHost&) = delete;

    /// Connects the SDL and OpenGL 3 backends to a window whose GL context is current.
    bool AttachWindow(SDL_Window* window, void* glContext);
    /// Draws through the OpenGL 3 backend into whatever framebuffer is bound (headless runs with
    /// an offscreen context), without a window of its own.
    bool AttachOffscreen();
    /// Hands a window event to the interface (keyboard, text, focus; the pointer comes from
    /// `Input` so injected input reaches panels too).
    void ProcessEvent(const SDL_Event& e);

    /// Sets the interface scale (1 = 16 px text); the font atlas is rebuilt at the new size
    /// before the next frame. Values are clamped to 0.5–4.
    void SetScale(float scale);
    float scale() const { return scale_; }
    /// The scale to use: the "UI Scale" setting when set above 0, else the display's DPI / 96
    /// where SDL knows it (it reports none under X11 and Xvfb), else 1.
    static float ChooseScale(float settingValue, float displayDpi);

    /// One interface frame: feeds the pointer from `Input`, calls `OnGUI` of every active
    /// GuiComponent (by `guiOrder`, then creation order), renders, and tells `Input` where the
    /// panels are. `displaySize` is in window pixels, `framebufferScale` drawable/window.
    /// Without `rasterise` the frame is laid out (controls, rectangles, clicks) but not drawn;
    /// `RasteriseLast` draws it later, when its picture is wanted.
    void Frame(Scene& scene, Vector2 displaySize, Vector2 framebufferScale, float dt,
               bool rasterise = true);
    /// Draws the last laid-out frame into the bound framebuffer (nothing without GL).
    void RasteriseLast();

    /// The font file in use; empty when it fell back to ImGui's built-in font (Latin only).
    const std::string& fontFile() const { return fontFile_; }
    /// Whether any interface window covers the point (as of the last frame).
    bool HitTest(Vector2 p) const;

    /// Candidate locations of DejaVu Sans, most specific first.
    static std::vector<std::string> FontCandidates();

private:
    void BuildFonts();

    ImGuiContext* context_ = nullptr;
    bool sdlBackend_ = false;
    bool glBackend_ = false;
    float scale_ = 1;
    bool fontsDirty_ = true;
    std::string fontFile_;
    struct Rect {
        Vector2 min, max;
    };
    std::vector<Rect> panels_;
    bool modalOpen_ = false;
    std::set<const GuiComponent*> warnedPanels_;
};

}  // namespace bw
