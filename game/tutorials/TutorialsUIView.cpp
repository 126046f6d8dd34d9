#include "game/tutorials/TutorialsUIView.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/scene/Object.h"
#include "engine/ui/Controls.h"
#include "game/shell/AlertConfirm.h"
#include "game/shell/ControlView.h"
#include "game/shell/PhraseCollector.h"
#include "game/tutorials/TutorialsUI.h"

namespace bw {

namespace {

constexpr ImGuiWindowFlags kPlain = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                                    ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoNav |
                                    ImGuiWindowFlags_NoFocusOnAppearing;

// One screen-fixed pane in front of every other window; it takes the pointer where it lies.
void Pane(const char* id, ImVec2 topLeft, ImVec2 size, float alpha) {
    if (size.x < 0.5f || size.y < 0.5f) return;
    ImGui::SetNextWindowPos(topLeft);
    ImGui::SetNextWindowSize(size);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 0);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowMinSize, ImVec2(1, 1));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
    ImGui::PushStyleColor(ImGuiCol_WindowBg, IM_COL32(0, 0, 0, static_cast<int>(alpha * 255)));
    ImGui::Begin(id, nullptr, kPlain);
    ImGui::BringWindowToDisplayFront(ImGui::GetCurrentWindow());
    ImGui::End();
    ImGui::PopStyleColor();
    ImGui::PopStyleVar(4);
}

void FadedText(const std::string& text, const Color& full, const Color& shadow, float fraction) {
    if (text.empty()) return;
    std::string shown = PhraseCollector::Localize(text);
    ImVec2 at = ImGui::GetCursorScreenPos();
    float wrap = ImGui::GetFontSize() * 26.f;
    ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + wrap);
    // The shadow a pixel down and right, then the text; both fade in from transparent.
    ImDrawList* dl = ImGui::GetWindowDrawList();
    ImU32 sc = ImGui::GetColorU32(ImVec4(shadow.r, shadow.g, shadow.b, shadow.a * fraction));
    dl->AddText(ImGui::GetFont(), ImGui::GetFontSize(), {at.x + 1.5f, at.y + 1.5f}, sc,
                shown.c_str(), nullptr, wrap);
    ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(full.r, full.g, full.b, full.a * fraction));
    ImGui::TextUnformatted(shown.c_str());
    ImGui::PopStyleColor();
    ImGui::PopTextWrapPos();
}

}  // namespace

void TutorialsUIView::OnGUI() {
    TutorialsUI* ui = object()->GetComponent<TutorialsUI>();
    if (!ui || !ui->overlayShown) return;
    // An alert asks the player something the tutorial cannot foresee; it must stay reachable.
    if (auto* alert = AlertConfirm::instance; alert && alert->showing()) return;
    const ImGuiIO& io = ImGui::GetIO();
    const float W = io.DisplaySize.x, H = io.DisplaySize.y;

    if (ui->darkenObj) {
        static const char* kIds[] = {"###Tutorial Top",    "###Tutorial TopRight",
                                     "###Tutorial Right",  "###Tutorial BottomRight",
                                     "###Tutorial Bottom", "###Tutorial BottomLeft",
                                     "###Tutorial Left",   "###Tutorial TopLeft"};
        for (size_t i = 0; i < ui->boxes.size(); ++i) {
            const TutorialsUI::Box& b = ui->boxes[i];
            // Fractions from the lower left to ImGui's pixels from the top left, on whole
            // pixels: neighbouring boxes share their edges without a seam of light between.
            float left = std::round(b.min.x * W), right = std::round(b.max.x * W);
            float top = std::round((1 - b.max.y) * H), bottom = std::round((1 - b.min.y) * H);
            Pane(kIds[i], {left, top}, {right - left, bottom - top}, darkness);
        }
        if (ui->ClearBlock) {
            ControlRect h = ui->hole({W, H});
            Pane("###Tutorial Clear Block", {h.min.x, H - h.max().y}, {h.size.x, h.size.y}, 0.f);
        }
    }

    // The panel keeps away from the spotlight: at the top, or at the bottom when the
    // spotlight is in the upper half.
    bool atBottom = ui->targetRect && ui->targetName != ui->emptyRect &&
                    ui->targetRect->position().y > H * 0.5f;
    // Below the top message bar ("Tap To Add"), which hangs from the same edge.
    ImVec2 pos(W * 0.5f, atBottom ? H - 10.f : ImGui::GetFontSize() * 4.5f);
    ImGui::SetNextWindowPos(pos, ImGuiCond_Always, ImVec2(0.5f, atBottom ? 1.f : 0.f));
    ImGui::SetNextWindowBgAlpha(0.9f);
    ImGuiWindowFlags flags = ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoDecoration |
                             ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
                             ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNav;
    if (ImGui::Begin("###Tutorial Panel", nullptr, flags)) {
        ImGui::BringWindowToDisplayFront(ImGui::GetCurrentWindow());
        bool placed = !ImGui::IsWindowAppearing();
        if (placed) ui::NamedWindow(ui->emptyRect);
        ImGui::SetWindowFontScale(1.15f);
        FadedText(ui->instructionsText, ui->fullColor, ui->fullShadowColor,
                  ui->titleNormalizedValue);
        ImGui::SetWindowFontScale(1.f);
        FadedText(ui->midText, ui->fullColor, ui->fullShadowColor, ui->midNormalizedValue);
        ImGui::Spacing();
        DrawControls(*object(), true, placed);
    }
    ImGui::End();
}

}  // namespace bw
