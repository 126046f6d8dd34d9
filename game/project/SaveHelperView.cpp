/*
 * Draws the save panel each frame from SaveHelper's state and passes the player's choice back to
 * it. The name field edits SaveHelper's nameInput directly, so SaveCheck finds the current text
 * without any copying. Nothing is drawn while the panel is missing or its window is slid out.
 */
#include "game/project/SaveHelperView.h"

#include <imgui.h>

#include <string>

#include "engine/ui/Controls.h"
#include "game/project/SaveHelper.h"
#include "game/shell/PhraseCollector.h"
#include "game/shell/SlidingWindow.h"

namespace bw {

namespace {

std::string Tr(const std::string& english) { return PhraseCollector::Localize(english); }

}  // namespace

void SaveHelperView::OnGUI() {
    SaveHelper* h = SaveHelper::instance;
    if (!h || !h->slidingWindow || !h->slidingWindow->shown()) return;
    const ImGuiIO& io = ImGui::GetIO();
    // The pivot {1, 0.5} puts the middle of the window's right edge at this point: on a 1920 px
    // wide display that edge sits at x = 1910, centred vertically.
    ImGui::SetNextWindowPos({io.DisplaySize.x - 10, io.DisplaySize.y * 0.5f}, ImGuiCond_Always,
                            {1, 0.5f});
    ImGui::SetNextWindowSize({ImGui::GetFontSize() * 22, 0}, ImGuiCond_Always);
    // ImGui takes the window's identity from "###SavePanel" alone, so the title can change with
    // the language and it remains the same window.
    ImGui::Begin((Tr("Save Project") + "###SavePanel").c_str(), nullptr,
                 ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoCollapse |
                     ImGuiWindowFlags_NoSavedSettings);
    ui::NamedWindow("Save Panel");
    ImGui::TextUnformatted(Tr("Project name").c_str());
    ImGui::SetNextItemWidth(-1);
    // Applies to the next widget, so it must stand directly before the name field. It is asked for
    // only on the frame the window appears; on every frame it would keep pulling the focus back.
    if (ImGui::IsWindowAppearing()) ImGui::SetKeyboardFocusHere();
    bool enter = ui::InputString("##name", h->nameInput, ImGuiInputTextFlags_EnterReturnsTrue);
    ui::Named("Save Name Field", false);
    // SaveHelper stores the feedback in English; it is translated here, as it is drawn.
    if (!h->errorText.empty()) {
        ImGui::PushStyleColor(ImGuiCol_Text, IM_COL32(230, 120, 60, 255));
        ImGui::PushTextWrapPos(0);
        ImGui::TextUnformatted(Tr(h->errorText).c_str());
        ImGui::PopTextWrapPos();
        ImGui::PopStyleColor();
    }
    ImVec2 button{ImGui::GetFontSize() * 6, ImGui::GetFontSize() * 2.4f};
    bool save = ui::Named("Save Panel Save", ImGui::Button(Tr("Save").c_str(), button));
    ImGui::SameLine();
    bool close = ui::Named("Save Panel Close", ImGui::Button(Tr("Close").c_str(), button));
    ImGui::End();
    // Acted on after the window is complete: saving hides the panel.
    if (save || enter)
        h->SaveCheck();
    else if (close)
        h->Close();
}

}  // namespace bw
