/*
 * Runs the game in an SDL window with OpenGL. Creation brings up SDL, chooses a placement, opens
 * the window and context, then builds the renderer and interface on them; teardown goes the other
 * way. In a frame, Poll feeds events to the interface and the input, Draw renders the world, then
 * the interface, and copies the result to a kept framebuffer, and Present swaps and sleeps.
 * Screenshots read that copy, so they work after the swap too. The windowed rectangle is tracked
 * apart from the full-screen flag, so the window can return to it and the next run can reopen
 * there.
 */
#include "engine/app/WindowFrontend.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <optional>
#include <thread>
#include <vector>

#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/platform/Settings.h"
#include "engine/render/Camera.h"
#include "engine/render/Png.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UiHost.h"

namespace bw {

namespace {
// Keys under which the values are stored between runs; with a changed key, the values saved
// earlier are no longer found.
const char* const kScaleSetting = "UI Scale";
const char* const kWidthSetting = "Window Width";
const char* const kHeightSetting = "Window Height";
const char* const kXSetting = "Window X";
const char* const kYSetting = "Window Y";
const char* const kFullScreenSetting = "Full Screen";

// Full screen can be stored without a size, because SetFullScreen saves it at once while the size
// is written on closing. The result then has size 0 x 0, which ChooseWindowPlacement replaces with
// the default while keeping the full-screen flag.
std::optional<WindowPlacement> RememberedPlacement() {
    if (!Settings::HasKey(kWidthSetting) || !Settings::HasKey(kHeightSetting)) {
        if (!Settings::HasKey(kFullScreenSetting)) return std::nullopt;
        WindowPlacement p;
        p.fullScreen = Settings::GetInt(kFullScreenSetting) != 0;
        return p;
    }
    WindowPlacement p;
    p.width = Settings::GetInt(kWidthSetting);
    p.height = Settings::GetInt(kHeightSetting);
    // A position counts only when both halves are stored; otherwise x and y stay empty and the
    // window is centred.
    if (Settings::HasKey(kXSetting) && Settings::HasKey(kYSetting)) {
        p.x = Settings::GetInt(kXSetting);
        p.y = Settings::GetInt(kYSetting);
    }
    p.fullScreen = Settings::GetInt(kFullScreenSetting) != 0;
    return p;
}

// Keeps SDL's display order, since the first area is taken as the main display. A display without
// usable bounds gives its full bounds, and one that gives neither is left out, so the list can be
// empty.
std::vector<ScreenRect> UsableAreas() {
    std::vector<ScreenRect> areas;
    for (int i = 0, n = SDL_GetNumVideoDisplays(); i < n; ++i) {
        SDL_Rect r{};
        if (SDL_GetDisplayUsableBounds(i, &r) != 0 && SDL_GetDisplayBounds(i, &r) != 0) continue;
        areas.push_back({r.x, r.y, r.w, r.h});
    }
    return areas;
}
}  // namespace

std::unique_ptr<WindowFrontend> WindowFrontend::Create(std::string* error, int width, int height) {
    auto fail = [error](const std::string& why) -> std::unique_ptr<WindowFrontend> {
        if (error) *error = why;
        return nullptr;
    };
    // Touches reach us as finger events; the mouse events SDL makes from them are dropped.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // With an X display named, ask for X11 by name: a failed connection then reports its own
    // error instead of SDL quietly moving on to a driver without a screen. A busy server can
    // refuse a connection for a moment, so try a few times before giving up.
    const char* display = SDL_getenv("DISPLAY");
    // A driver named in SDL_VIDEODRIVER is the user's choice and is left alone.
    if (display && *display && !SDL_getenv("SDL_VIDEODRIVER"))
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    // Failures one and two each wait 200 ms and the third gives up, so the waits add up to 400 ms
    // at most.
    int attempts = 0;
    while (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        if (++attempts >= 3) return fail(std::string("no display: ") + SDL_GetError());
        Log::Line(std::string("Display not ready (") + SDL_GetError() + "), trying again");
        SDL_Delay(200);
    }
    // With no display SDL falls back to drivers whose windows nobody sees; a game window there
    // would run unseen, so only take them when asked for by name.
    std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy") && !(asked && driver == asked)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return fail("no display to show it on");
    }
    // Controllers are optional: a failure is logged and the game goes on without them.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        Log::Line(std::string("Game controllers unavailable: ") + SDL_GetError());

    // From here on a failed step just returns: destroying w releases whatever has been made so far
    // and shuts the SDL subsystems down.
    std::unique_ptr<WindowFrontend> w(new WindowFrontend());
    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    WindowPlacement at;
    // A caller that gives a size gets exactly that, centred, and remember_ stays false, so such a
    // run leaves the player's stored placement untouched.
    if (width > 0 && height > 0) {
        at.width = width;
        at.height = height;
    } else {
        at = ChooseWindowPlacement(UsableAreas(), RememberedPlacement());
        w->remember_ = true;
    }
    w->window_ =
        SDL_CreateWindow("Boxwright", at.x ? *at.x : int(SDL_WINDOWPOS_CENTERED),
                         at.y ? *at.y : int(SDL_WINDOWPOS_CENTERED), at.width, at.height,
                         SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!w->window_) return fail(std::string("cannot open a window: ") + SDL_GetError());
    // The windowed rectangle is noted before going full screen, so there is a place to come back
    // to even when the game starts in full screen.
    w->NoteWindowedPlace();
    if (at.fullScreen) w->SetFullScreen(true);
    w->gl_ = SDL_GL_CreateContext(w->window_);
    if (!w->gl_) return fail(std::string("no OpenGL 3.3 core context: ") + SDL_GetError());
    SDL_GL_MakeCurrent(w->window_, w->gl_);
    if (SDL_GL_SetSwapInterval(1) != 0) Log::Line("No vsync; the frame cap holds the pace");

    std::string why;
    w->renderer_ = Renderer::CreateGl(false, &why);
    if (!w->renderer_) return fail("cannot draw: " + why);
    w->ui_ = std::make_unique<UiHost>();
    w->ui_->AttachWindow(w->window_, w->gl_);
    // Needs both the window, for its display, and ui_, which receives the scale.
    w->UpdateScale();
    Input::SetScreenSize(w->windowSize());
    return w;
}

// The order matters: the placement is saved while the window exists, and GL objects are deleted
// while their context is current, before the context and then the window go. Members may still be
// null here when Create failed halfway.
WindowFrontend::~WindowFrontend() {
    if (window_ && remember_) RememberPlacement();
    if (gl_) SDL_GL_MakeCurrent(window_, gl_);
    ui_.reset();
    renderer_.reset();
    if (gl_ && keptFbo_) {
        glDeleteFramebuffers(1, &keptFbo_);
        glDeleteRenderbuffers(1, &keptColor_);
    }
    if (gl_) SDL_GL_DeleteContext(gl_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

Vector2 WindowFrontend::windowSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {float(w), float(h)};
}

Vector2 WindowFrontend::drawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {float(w), float(h)};
}

WindowPlacement WindowFrontend::placement() const {
    WindowPlacement p;
    p.width = windowed_.width;
    p.height = windowed_.height;
    p.x = windowed_.x;
    p.y = windowed_.y;
    p.fullScreen = fullScreen_;
    return p;
}

// When it returns early, windowed_ keeps the last true windowed rectangle. Callers can therefore
// call it after any move or resize.
void WindowFrontend::NoteWindowedPlace() {
    // Full screen and maximised sizes are not the place to come back to.
    if (fullScreen_ || (SDL_GetWindowFlags(window_) &
                        (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED)))
        return;
    SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
    SDL_GetWindowSize(window_, &windowed_.width, &windowed_.height);
}

// Writes the windowed rectangle even while full screen, so the next run can start full screen and
// still return to the old window.
void WindowFrontend::RememberPlacement() const {
    Settings::SetInt(kWidthSetting, windowed_.width);
    Settings::SetInt(kHeightSetting, windowed_.height);
    Settings::SetInt(kXSetting, windowed_.x);
    Settings::SetInt(kYSetting, windowed_.y);
    Settings::SetInt(kFullScreenSetting, fullScreen_ ? 1 : 0);
}

void WindowFrontend::SetFullScreen(bool on) {
    if (on == fullScreen_) return;
    // Must come before the switch, after which the window reports its full-screen size.
    if (on) NoteWindowedPlace();
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Line(std::string("Full screen not available: ") + SDL_GetError());
        return;
    }
    // Set only once SDL has agreed, so a refused switch leaves the flag and the stored setting as
    // they were.
    fullScreen_ = on;
    if (!on) {
        // Some window systems come back at the full-screen size; put the old place back.
        SDL_SetWindowSize(window_, windowed_.width, windowed_.height);
        SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
    }
    // Stored at once, so the choice does not depend on the destructor running.
    if (remember_) Settings::SetInt(kFullScreenSetting, on ? 1 : 0);
    Input::SetScreenSize(windowSize());
}

void WindowFrontend::SetWindowSize(int width, int height) {
    // Full screen is left first, since the new size is meant for the windowed rectangle, which is
    // noted again below.
    if (fullScreen_) SetFullScreen(false);
    SDL_SetWindowSize(window_, width, height);
    NoteWindowedPlace();
    Input::SetScreenSize(windowSize());
}

void WindowFrontend::UpdateScale() {
    float dpi = 0;
    // A display that cannot report its DPI passes 0 to ChooseScale.
    if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window_), &dpi, nullptr, nullptr) != 0) dpi = 0;
    ui_->SetScale(UiHost::ChooseScale(Settings::GetFloat(kScaleSetting, 0), dpi));
}

bool WindowFrontend::Poll() {
    SDL_Event e;
    // Refreshed inside the loop on a size change, so input events later in the queue are handled
    // against the new size.
    Vector2 size = windowSize();
    // The close button sends a window event and a quit together: one request.
    bool closing = false;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) closing = true;
        if (e.type == SDL_WINDOWEVENT) {
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) closing = true;
            if (e.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED) UpdateScale();
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) size = windowSize();
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                e.window.event == SDL_WINDOWEVENT_MOVED)
                NoteWindowedPlace();
        }
        // The interface and the input both get each event; neither call holds it back from the
        // other.
        ui_->ProcessEvent(e);
        input_.Handle(e, size);
    }
    Input::SetScreenSize(size);
    return !closing;
}

void WindowFrontend::Draw(Scene& scene) {
    // Read here, inside the frame, so keys from the automation console count as the player's.
    if (Input::GetKeyDown("f11")) SetFullScreen(!fullScreen_);
    SDL_GL_MakeCurrent(window_, gl_);
    Vector2 win = windowSize(), fb = drawableSize();
    // A drawable size of 0 is raised to 1, so the renderer and the kept framebuffer get a usable
    // size.
    int w = std::max(1, int(fb.x)), h = std::max(1, int(fb.y));
    if (Camera* cam = Camera::Main(scene))
        renderer_->Render(scene, *cam, w, h);
    else
        renderer_->RenderClear(Color::black(), w, h);
    // Drawable pixels per window pixel: an 800 x 600 window with a 1600 x 1200 drawable gives {2,
    // 2}. A window side of 0 gives 1 instead of dividing by zero.
    Vector2 fbScale{win.x > 0 ? fb.x / win.x : 1.f, win.y > 0 ? fb.y / win.y : 1.f};
    ui_->Frame(scene, win, fbScale, scene.time.unscaledDeltaTime);
    // Comes after the interface, so screenshots include it, and before Present, whose swap leaves
    // the back buffer undefined.
    KeepFrame(w, h);
}

void WindowFrontend::KeepFrame(int w, int h) {
    if (!keptFbo_) {
        glGenFramebuffers(1, &keptFbo_);
        glGenRenderbuffers(1, &keptColor_);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, keptFbo_);
    // Storage is made anew only when the size changes. The first call always gets here, because
    // keptW_ starts at 0 and w is at least 1.
    if (w != keptW_ || h != keptH_) {
        glBindRenderbuffer(GL_RENDERBUFFER, keptColor_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                  keptColor_);
        keptW_ = w;
        keptH_ = h;
    }
    // Reads from the window's back buffer and draws into the kept framebuffer. Both rectangles are
    // w x h, so pixels are copied one to one.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, keptFbo_);
    glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    haveKept_ = true;
}

void WindowFrontend::Present() {
    SDL_GL_SwapWindow(window_);
    if (frameCap_ <= 0) return;
    auto period = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(1.0 / frameCap_));
    // Sleeps until a running deadline, so time spent drawing counts towards the period. At 60 fps
    // (about 16.7 ms), a deadline of 100 ms reached at 105 moves to 116.7, leaving 11.7 ms of
    // sleep. Reached at 130 it is more than a period old, so it restarts from 130 and becomes
    // 146.7.
    auto now = std::chrono::steady_clock::now();
    // After a long stall start counting afresh rather than racing to catch up.
    if (nextFrame_ < now - period) nextFrame_ = now;
    nextFrame_ += period;
    std::this_thread::sleep_until(nextFrame_);
}

bool WindowFrontend::SaveScreenshot(const std::string& path) {
    if (!haveKept_) {
        Log::Line("No frame drawn yet to save as " + path);
        return false;
    }
    SDL_GL_MakeCurrent(window_, gl_);
    // Uses the kept frame's size, which can differ from the window's if it was resized since the
    // last Draw.
    Image img(keptW_, keptH_);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, keptFbo_);
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, keptW_, keptH_, GL_RGBA, GL_UNSIGNED_BYTE, img.pixels().data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // The window has no use for transparency; a picture of it should be opaque.
    for (size_t i = 3; i < img.pixels().size(); i += 4) img.pixels()[i] = 255;
    Status s = Png::Save(path, img);
    if (!s) Log::Line("Screenshot " + path + " not written: " + s.error);
    return s.ok();
}

}  // namespace bw
