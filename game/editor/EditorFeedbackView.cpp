/*
 * Shows a feedback line for a limited time: Update notices a new line and counts its time down,
 * and OnGUI draws it while time is left.
 */
#include "game/editor/EditorFeedbackView.h"

#include <imgui.h>

#include "game/editor/ClickController.h"
#include "game/shell/PhraseCollector.h"

namespace bw {

void EditorFeedbackView::Update() {
    auto* cc = ClickController::instance;
    // Comparing the counter instead of the text lets the same line, sent twice, restart the timer.
    if (cc && cc->feedbackCount != seen_) {
        seen_ = cc->feedbackCount;
        shown_ = cc->lastFeedback;
        left_ = showFor;
    }
    // Unscaled time, so the line also runs out while the game's time scale is zero.
    left_ -= time().unscaledDeltaTime;
}

void EditorFeedbackView::OnGUI() {
    if (left_ <= 0 || shown_.empty()) return;
    const ImGuiIO& io = ImGui::GetIO();
    // The pivot places the window's bottom centre here: on a 1280 by 720 display, at 640, 630.
    ImGui::SetNextWindowPos({io.DisplaySize.x * 0.5f, io.DisplaySize.y - 90}, ImGuiCond_Always, {0.5f, 1});
    ImGui::SetNextWindowBgAlpha(0.7f);
    ImGui::Begin("###Editor Feedback", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoInputs |
                     ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNav | ImGuiWindowFlags_NoSavedSettings);
    ImGui::TextUnformatted(shown_.c_str());
    ImGui::End();
}

}  // namespace bw
