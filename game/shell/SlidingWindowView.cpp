#include "game/shell/SlidingWindowView.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>

#include "engine/scene/Object.h"
#include "engine/ui/ControlRects.h"
#include "engine/ui/Controls.h"
#include "game/shell/ControlView.h"
#include "game/shell/PhraseCollector.h"
#include "game/shell/SlidingWindow.h"

namespace bw {

void SlidingWindowView::OnGUI() {
    Object& o = *object();
    if (!HasVisibleControls(o)) return;
    const ImGuiIO& io = ImGui::GetIO();
    // The slide moves the panel from its shown place; pixels, y down.
    Vector3 offset = o.transform.localPosition();
    float scale = o.transform.localScale().x;
    if (auto* w = o.GetComponent<SlidingWindow>()) offset = offset - w->endPosition;
    float alpha = std::clamp(scale, 0.f, 1.f);
    if (alpha <= 0.01f) return;

    if (modal) {
        // A screen-sized pane behind the window dims the world and keeps the pointer off it.
        ImGui::SetNextWindowPos({0, 0});
        ImGui::SetNextWindowSize(io.DisplaySize);
        ImGui::SetNextWindowBgAlpha(0.45f * alpha);
        ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 0);
        ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0);
        ImGui::PushStyleColor(ImGuiCol_WindowBg, IM_COL32(0, 0, 0, 255));
        ImGui::Begin(("###" + o.name + " shade").c_str(), nullptr,
                     ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                         ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoFocusOnAppearing |
                         ImGuiWindowFlags_NoNav | ImGuiWindowFlags_NoBringToFrontOnFocus);
        ImGui::End();
        ImGui::PopStyleColor();
        ImGui::PopStyleVar(2);
    }

    ImVec2 pos(anchor.x * io.DisplaySize.x + margin.x + offset.x,
               anchor.y * io.DisplaySize.y + margin.y + offset.y);
    if (!under.empty())
        if (auto r = ControlRects::shared().Find(under)) {
            // Rectangles count y up from the bottom of the screen.
            float bottom = io.DisplaySize.y - r->min.y;
            pos.y = std::max(pos.y, bottom + margin.y + offset.y);
        }
    ImGui::SetNextWindowPos(pos, ImGuiCond_Always, ImVec2(pivot.x, pivot.y));
    // A window taller than the room it hangs in scrolls instead of running off the screen.
    const float edge = 10;
    float room = pivot.y <= 0   ? io.DisplaySize.y - pos.y
                 : pivot.y >= 1 ? pos.y
                                : 2 * std::min(pos.y, io.DisplaySize.y - pos.y);
    ImGui::SetNextWindowSizeConstraints({0, 0}, {FLT_MAX, std::max(room - edge, 60.f)});
    ImGui::SetNextWindowBgAlpha(0.85f);
    if (modal) ImGui::SetNextWindowFocus();
    ImGuiWindowFlags flags = ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoMove |
                             ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings |
                             ImGuiWindowFlags_NoFocusOnAppearing;
    if (title.empty()) flags |= ImGuiWindowFlags_NoTitleBar;
    // The visible title follows the language; the id after "###" keeps the window the same.
    std::string id =
        (title.empty() ? std::string() : PhraseCollector::Localize(title)) + "###" + o.name;
    ImGui::PushStyleVar(ImGuiStyleVar_Alpha, alpha);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, ImGui::GetFontSize() * 0.5f);
    if (ImGui::Begin(id.c_str(), nullptr, flags)) {
        // A window new to the screen spends one hidden frame measuring itself before it takes
        // its place; what it would report then is not where the player will see it.
        bool placed = !ImGui::IsWindowAppearing();
        if (placed) ui::NamedWindow(o.name);
        ImGui::SetWindowFontScale(std::clamp(scale, 0.2f, 1.f));
        DrawControls(o, horizontal, placed);
    }
    float right = ImGui::GetWindowPos().x + ImGui::GetWindowSize().x;
    ImGui::End();
    ImGui::PopStyleVar(2);
    DrawRowsBeside(right, alpha);
}

}  // namespace bw
