/*
 * Draws the achievements page, centred on the display, from the state AchievementsUI holds. It
 * writes to that state in one place, clearing scrollToTop once it has been obeyed. Close does not
 * touch the page directly but slides its window out.
 */
#include "game/online/client/AchievementsUIView.h"

#include <imgui.h>

#include <string>

#include "engine/scene/Object.h"
#include "engine/ui/Controls.h"
#include "game/online/client/AchievementsUI.h"
#include "game/shell/PhraseCollector.h"
#include "game/shell/SlidingWindow.h"

namespace bw {

namespace {
std::string Tr(const std::string& english) { return PhraseCollector::Localize(english); }
}  // namespace

void AchievementsUIView::OnGUI() {
    AchievementsUI* page = AchievementsUI::instance;
    if (!page || !page->isActiveAndEnabled()) return;
    auto* window = page->object()->GetComponent<SlidingWindow>();
    // A page without a SlidingWindow is drawn whenever it is enabled, but its Close button then
    // does nothing.
    if (window && !window->shown()) return;
    const ImGuiIO& io = ImGui::GetIO();
    ImGui::SetNextWindowPos({io.DisplaySize.x * 0.5f, io.DisplaySize.y * 0.5f}, ImGuiCond_Always,
                            {0.5f, 0.5f});
    float font = ImGui::GetFontSize();
    ImGui::SetNextWindowSize({font * 26, io.DisplaySize.y * 0.7f}, ImGuiCond_Always);
    // ImGui takes the window's identity from the part after ###, so it stays the same window when
    // the translated title changes.
    ImGui::Begin((Tr("Achievements") + "###AchievementsPanel").c_str(), nullptr,
                 ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoCollapse |
                     ImGuiWindowFlags_NoSavedSettings);
    ui::NamedWindow("Achievements Panel");
    bool close = ui::Named("Achievements Close", ImGui::Button(Tr("Close").c_str()));
    ImGui::Separator();
    ImGui::BeginChild("##tasks");
    if (page->scrollToTop) {
        ImGui::SetScrollY(0);
        page->scrollToTop = false;
    }
    if (page->statusShown) ImGui::TextUnformatted(Tr(page->statusText).c_str());
    int n = 0;
    for (auto& r : page->rows) {
        if (!r) continue;
        // Counts the rows drawn, so an empty Ref leaves no gap in the row names below.
        ImGui::PushID(++n);
        ImGui::BeginGroup();
        ImGui::TextUnformatted(r->nameText.c_str());
        ImGui::PushStyleColor(ImGuiCol_Text, IM_COL32(190, 190, 190, 255));
        ImGui::PushTextWrapPos(0);
        ImGui::TextUnformatted(r->descriptionText.c_str());
        ImGui::PopTextWrapPos();
        ImGui::PopStyleColor();
        std::string counts = r->ourValueText + " / " + r->neededValueText;
        if (r->progressPanelShown) {
            ImGui::ProgressBar(r->progressBarScale, {-1, 0}, counts.c_str());
        } else if (r->trophyShown) {
            // The texts go through %s so that a percent sign in a translation is printed as it is.
            ImGui::TextColored({1.0f, 0.8f, 0.2f, 1}, "%s  %s", Tr("Completed!").c_str(),
                               counts.c_str());
        }
        ImGui::EndGroup();
        // After EndGroup the whole group counts as the last item, so the name covers the entire
        // row.
        ui::Named("Achievement Row " + std::to_string(n), false);
        ImGui::Spacing();
        ImGui::Separator();
        ImGui::PopID();
    }
    ImGui::EndChild();
    ImGui::End();
    if (close && window) window->SlideOut();
}

}  // namespace bw
