/*
 * Paints the start screen as one undecorated ImGui window the size of the display: a backdrop, the
 * name with its shadow, and the loading text at the opacity SceneLoader works out. It reads the
 * loader on its own object and draws nothing once that is done.
 */
#include <imgui.h>

#include "engine/scene/Object.h"
#include "game/shell/PhraseCollector.h"
#include "game/shell/SceneLoader.h"
#include "game/shell/TextLabel.h"

namespace bw {

void SceneLoaderView::OnGUI() {
    auto* loader = object()->GetComponent<SceneLoader>();
    if (!loader || loader->done()) return;
    const ImGuiIO& io = ImGui::GetIO();
    ImGui::SetNextWindowPos({0, 0});
    ImGui::SetNextWindowSize(io.DisplaySize);
    // Asked for on each draw, so a window beneath that took the focus does not keep it.
    ImGui::SetNextWindowFocus();
    ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 0);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0);
    ImGui::PushStyleColor(ImGuiCol_WindowBg, IM_COL32(28, 46, 72, 255));
    ImGui::Begin("###Start Screen", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                     ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoNav);
    ImDrawList* draw = ImGui::GetWindowDrawList();
    ImFont* font = ImGui::GetFont();
    const float big = ImGui::GetFontSize() * 3.5f;
    // The game's own name, not a phrase.
    const char* name = "Boxwright";
    ImVec2 size = font->CalcTextSizeA(big, FLT_MAX, 0, name);
    // Centred across, its middle at 40% of the height: on a 1000 by 500 display, a name 200 by 40
    // starts at (400, 180).
    ImVec2 at(io.DisplaySize.x * 0.5f - size.x * 0.5f, io.DisplaySize.y * 0.4f - size.y * 0.5f);
    draw->AddText(font, big, {at.x + 3, at.y + 3}, IM_COL32(0, 0, 0, 120), name);
    draw->AddText(font, big, at, IM_COL32(250, 236, 190, 255), name);
    if (loader->loadingText && !loader->loadingText->text.empty()) {
        const std::string& text = loader->loadingText->text;
        const float mid = ImGui::GetFontSize() * 1.5f;
        ImVec2 ts = font->CalcTextSizeA(mid, FLT_MAX, 0, text.c_str());
        ImVec2 tp(io.DisplaySize.x * 0.5f - ts.x * 0.5f, io.DisplaySize.y * 0.6f);
        // Opacity 0.5 becomes 127, the fraction cut off.
        auto alpha = static_cast<int>(255 * loader->LoadingOpacity());
        draw->AddText(font, mid, tp, IM_COL32(255, 255, 255, alpha), text.c_str());
    }
    ImGui::End();
    ImGui::PopStyleColor();
    ImGui::PopStyleVar(2);
}

}  // namespace bw
