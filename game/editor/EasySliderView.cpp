/*
 * Draws one slider as an ImGui row of minus button, bar, plus button and text field, and passes
 * what the user does to the matching EasySlider method.
 */
#include <imgui.h>

#include <cstring>

#include "engine/ui/Controls.h"
#include "game/editor/EasySlider.h"

namespace bw {

void EasySlider::OnGUI(const std::string& id) {
    // Keeps fixed labels such as ##slider distinct when several sliders share a window.
    ImGui::PushID(id.c_str());
    if (ui::Named(id + " Down", ImGui::Button("-"))) ValueDown();
    ImGui::SameLine();
    // A copy, because SetSliderValue compares with value and would see no change if ImGui wrote
    // there directly.
    float v = value;
    ImGui::SetNextItemWidth(160);
    if (ImGui::SliderFloat("##slider", &v, minValue, maxValue, "")) SetSliderValue(v);
    ui::Named(id + " Slider", ImGui::IsItemHovered());
    ImGui::SameLine();
    if (ui::Named(id + " Up", ImGui::Button("+"))) ValueUp();
    ImGui::SameLine();
    char buf[32];
    std::strncpy(buf, inputField.c_str(), sizeof buf - 1);
    // strncpy writes no terminator when the text has 31 characters or more.
    buf[sizeof buf - 1] = '\0';
    ImGui::SetNextItemWidth(70);
    if (ImGui::InputText("##field", buf, sizeof buf, ImGuiInputTextFlags_EnterReturnsTrue))
        InputChanged(buf);
    ui::Named(id + " Field", ImGui::IsItemHovered());
    ImGui::PopID();
}

}  // namespace bw
