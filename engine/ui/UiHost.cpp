/*
 * Runs the ImGui interface from context creation to drawing. Frame rebuilds fonts if needed, feeds
 * size, time and pointer to ImGui, lets the scene's panels draw, and then records the window
 * rectangles that HitTest answers from until the next frame. Input holds a callback into this
 * object from construction to destruction. Coordinates are flipped on the way in and out, since
 * ImGui counts y downward and the rest of the engine upward.
 */
#include "engine/ui/UiHost.h"

#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "engine/input/Input.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ControlRects.h"
#include "engine/ui/GuiComponent.h"

namespace bw {

namespace {
constexpr float kBaseFontPixels = 16.f;

// Has the printf-like signature that ImGui's error recovery calls; a message longer than 511
// characters is cut off.
void LogRecoverable(void*, const char* fmt, ...) {
    char buf[512];
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(buf, sizeof buf, fmt, args);
    va_end(args);
    Log::Line(std::string("Interface: ") + buf);
}
}  // namespace

UiHost::UiHost() {
    IMGUI_CHECKVERSION();
    context_ = ImGui::CreateContext();
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    // Panel layout is the game's business; ImGui would otherwise write imgui.ini wherever the
    // program happens to be started.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    ImGui::StyleColorsDark();
    // The callback captures this, so the destructor has to take it back before the object goes
    // away.
    Input::SetUIHitTest([this](Vector2 p) { return HitTest(p); });
}

UiHost::~UiHost() {
    Input::SetUIHitTest({});
    Input::SetKeyboardCapturedByUI(false);
    // The backends keep their data in the current context, so it is made current first, and both
    // shut down before it is destroyed. The GL backend also needs its GL context still current
    // here.
    ImGui::SetCurrentContext(context_);
    if (glBackend_) ImGui_ImplOpenGL3_Shutdown();
    if (sdlBackend_) ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext(context_);
}

bool UiHost::AttachWindow(SDL_Window* window, void* glContext) {
    ImGui::SetCurrentContext(context_);
    sdlBackend_ = ImGui_ImplSDL2_InitForOpenGL(window, glContext);
    // The GL backend is started only if the SDL one succeeded. If GL alone fails, events and
    // layout keep working and just the drawing is missing.
    glBackend_ = sdlBackend_ && ImGui_ImplOpenGL3_Init("#version 330 core");
    if (!glBackend_) Log::Line("Interface: the OpenGL backend did not start; panels are not drawn");
    // Marks the atlas for a rebuild so that its texture is uploaded through the newly attached
    // backend.
    fontsDirty_ = true;
    return glBackend_;
}

bool UiHost::AttachOffscreen() {
    ImGui::SetCurrentContext(context_);
    glBackend_ = ImGui_ImplOpenGL3_Init("#version 330 core");
    if (!glBackend_) Log::Line("Interface: the OpenGL backend did not start; panels are not drawn");
    fontsDirty_ = true;
    return glBackend_;
}

void UiHost::ProcessEvent(const SDL_Event& e) {
    if (!sdlBackend_) return;
    switch (e.type) {
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEWHEEL:
            return;
        default:
            break;
    }
    ImGui::SetCurrentContext(context_);
    ImGui_ImplSDL2_ProcessEvent(&e);
}

float UiHost::ChooseScale(float settingValue, float displayDpi) {
    // A setting of 0 at 144 DPI gives 1.5; a setting of 6 wins over the DPI but is clamped to 4.
    float s = settingValue > 0 ? settingValue : displayDpi > 0 ? displayDpi / 96.f : 1.f;
    return std::clamp(s, 0.5f, 4.f);
}

void UiHost::SetScale(float scale) {
    scale = std::clamp(scale, 0.5f, 4.f);
    // The comparison comes after clamping, so asking for 5 when the scale is already 4 does not
    // rebuild the fonts.
    if (scale == scale_ && !fontsDirty_) return;
    scale_ = scale;
    fontsDirty_ = true;
}

std::vector<std::string> UiHost::FontCandidates() {
    std::vector<std::string> out;
    if (const char* env = std::getenv("BOXWRIGHT_FONT"); env && *env) out.push_back(env);
    if (!Paths::dataPath().empty())
        out.push_back(Files::Join(Paths::dataPath(), "fonts/DejaVuSans.ttf"));
    for (const char* prefix : {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/dejavu",
                               "/usr/share/fonts/TTF", "/usr/local/share/fonts/dejavu"})
        out.push_back(std::string(prefix) + "/DejaVuSans.ttf");
    return out;
}

void UiHost::BuildFonts() {
    ImGuiIO& io = ImGui::GetIO();
    io.Fonts->Clear();
    fontFile_.clear();
    // The Cyrillic table also holds Basic Latin and Latin-1.
    const ImWchar* ranges = io.Fonts->GetGlyphRangesCyrillic();
    // The first candidate that both exists and loads wins; a file that fails to load falls through
    // to the next one.
    for (const std::string& f : FontCandidates()) {
        if (!Files::Exists(f)) continue;
        if (io.Fonts->AddFontFromFileTTF(f.c_str(), kBaseFontPixels * scale_, nullptr, ranges)) {
            fontFile_ = f;
            break;
        }
    }
    if (fontFile_.empty()) {
        Log::Line("Interface font DejaVuSans.ttf not found; text beyond Latin will not show");
        ImFontConfig cfg;
        cfg.SizePixels = 13.f * scale_;
        io.Fonts->AddFontDefault(&cfg);
    }
    io.Fonts->Build();
    // Sizes are rebuilt from the default style each time so scaling never compounds.
    ImGuiStyle style;
    ImGui::StyleColorsDark(&style);
    style.ScaleAllSizes(scale_);
    ImGui::GetStyle() = style;
    // The texture holds the old atlas, so it is replaced once the new one is built. Without GL the
    // built atlas is still enough to measure text for layout.
    if (glBackend_) {
        ImGui_ImplOpenGL3_DestroyFontsTexture();
        ImGui_ImplOpenGL3_CreateFontsTexture();
    }
    fontsDirty_ = false;
}

bool UiHost::HitTest(Vector2 p) const {
    // An open modal window claims the whole screen, so presses beside it do not reach the world
    // behind.
    if (modalOpen_) return true;
    return std::any_of(panels_.begin(), panels_.end(), [p](const Rect& r) {
        return p.x >= r.min.x && p.y >= r.min.y && p.x < r.max.x && p.y < r.max.y;
    });
}

void UiHost::RasteriseLast() {
    if (!glBackend_ || !context_) return;
    ImGui::SetCurrentContext(context_);
    // Draw data stays valid from Render until the next NewFrame, which is why a frame laid out
    // without drawing can still be drawn here.
    if (ImDrawData* d = ImGui::GetDrawData(); d && d->Valid) ImGui_ImplOpenGL3_RenderDrawData(d);
}

void UiHost::Frame(Scene& scene, Vector2 displaySize, Vector2 framebufferScale, float dt,
                   bool rasterise) {
    ImGui::SetCurrentContext(context_);
    // Has to happen before NewFrame, because ImGui locks the font atlas while a frame is being
    // built.
    if (fontsDirty_) BuildFonts();
    ImGuiIO& io = ImGui::GetIO();
    if (glBackend_) ImGui_ImplOpenGL3_NewFrame();
    if (sdlBackend_) ImGui_ImplSDL2_NewFrame();
    // Set after the backend calls, since the SDL backend fills in size and time itself and these
    // values must win. The size is kept to at least one pixel.
    io.DisplaySize = {std::max(displaySize.x, 1.f), std::max(displaySize.y, 1.f)};
    io.DisplayFramebufferScale = {framebufferScale.x, framebufferScale.y};
    // ImGui requires a positive time step, so a dt of 0 is replaced by a sixtieth of a second.
    io.DeltaTime = dt > 0 ? dt : 1.f / 60.f;

    // The pointer comes from the frame's input state, so injected presses reach panels and the
    // panels see exactly what the world sees. A touch stands in for the mouse when present.
    if (Input::touchCount() > 0 && !Input::GetMouseButton(0)) {
        Touch t = Input::GetTouch(0);
        // Flips y by pixel rows: at a height of 600, y 0 at the bottom becomes 599 and y 599
        // becomes 0.
        io.MousePos = {t.position.x, io.DisplaySize.y - 1 - t.position.y};
        // On the frame a touch ends, the position is still passed on with the button up, so ImGui
        // sees the release over the control that was touched.
        io.MouseDown[0] = t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
    } else {
        Vector2 m = Input::mousePosition();
        io.MousePos = {m.x, io.DisplaySize.y - 1 - m.y};
        for (int b = 0; b < 3; ++b)
            io.MouseDown[b] = Input::GetMouseButton(b) || Input::GetMouseButtonDown(b);
    }
    if (std::string typed = Input::TakeInjectedText(); !typed.empty())
        io.AddInputCharactersUTF8(typed.c_str());
    io.MouseWheel = Input::mouseScrollDelta().y;
    io.MouseWheelH = Input::mouseScrollDelta().x;

    // Must come before the panels draw, because they register their rectangles into the new
    // generation.
    ControlRects::shared().BeginFrame();
    ImGui::NewFrame();

    std::vector<GuiComponent*> guis;
    for (GuiComponent* g : scene.Registered<GuiComponent>())
        if (g->isActiveAndEnabled()) guis.push_back(g);
    // A stable sort keeps the scene's order among panels with equal guiOrder.
    std::stable_sort(guis.begin(), guis.end(),
                     [](GuiComponent* a, GuiComponent* b) { return a->guiOrder < b->guiOrder; });
    ImGuiContext& g = *GImGui;
    for (GuiComponent* gui : guis) {
        // ImGui has its own fallback window open already, so the depth is compared with its value
        // before the call and not with zero.
        int depth = g.CurrentWindowStack.Size;
        gui->OnGUI();
        // A panel that forgot an End() must not take the rest of the interface with it.
        if (g.CurrentWindowStack.Size == depth) continue;
        // The insert succeeds only the first time for a given panel, so the log gets one line and
        // not one per frame.
        if (warnedPanels_.insert(gui).second)
            Log::Line("Interface: a panel left a window open; closing it each frame");
        // Closes groups, tables and pushed styles left open inside the window, so that the End
        // calls below find it in a consistent state.
        ImGui::ErrorCheckEndWindowRecover(LogRecoverable);
        while (g.CurrentWindowStack.Size > depth) ImGui::End();
    }
    ImGui::Render();
    if (glBackend_ && rasterise) ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());

    panels_.clear();
    modalOpen_ = false;
    for (ImGuiWindow* w : g.Windows) {
        // Child windows are skipped because they are clipped to their parent, whose rectangle
        // already covers them.
        if (!w->Active || w->Hidden || (w->Flags & ImGuiWindowFlags_ChildWindow)) continue;
        if (w->Flags & ImGuiWindowFlags_NoMouseInputs) continue;
        if (w->Flags & ImGuiWindowFlags_Modal) modalOpen_ = true;
        // Converts to a lower-left origin: at a height of 600, a window 100 tall placed 50 from
        // the top spans y 450 to 550.
        float h = io.DisplaySize.y;
        panels_.push_back(
            {{w->Pos.x, h - (w->Pos.y + w->Size.y)}, {w->Pos.x + w->Size.x, h - w->Pos.y}});
    }
    Input::SetKeyboardCapturedByUI(io.WantCaptureKeyboard);
}

}  // namespace bw
