/*
 * Draws one control in its own small ImGui window and turns pointer input into calls on it. The
 * component on the same object is cast to joystick, button or slider, which decides the size, the
 * drawing and the calls made. Anchors and knob positions have y up while ImGui has y down, so
 * heights are flipped on the way in and out. The view starts a move through SetGrab, but
 * CustomControl::Update carries it on and ends it. The last step tells the control whether the
 * pointer is busy with it.
 */
#include "game/logic/CustomControlView.h"

#include <imgui.h>

#include <algorithm>
#include <string>

#include "engine/scene/Object.h"
#include "engine/ui/Controls.h"
#include "game/logic/CustomButton.h"
#include "game/logic/CustomControlCanvas.h"
#include "game/logic/CustomSlider.h"
#include "game/logic/Joystick.h"
#include "game/records/PartSetting.h"

namespace bw {

namespace {

ImU32 ToU32(Color c) { return ImGui::ColorConvertFloat4ToU32({c.r, c.g, c.b, c.a}); }

// Pushes three style colours, which the caller must pop after drawing its button.
void PushButtonColours(Color c) {
    auto lighter = [](Color k, float f) {
        return Color{std::min(1.f, k.r * f), std::min(1.f, k.g * f), std::min(1.f, k.b * f), 1};
    };
    ImGui::PushStyleColor(ImGuiCol_Button, ToU32(c));
    ImGui::PushStyleColor(ImGuiCol_ButtonHovered, ToU32(lighter(c, 1.15f)));
    ImGui::PushStyleColor(ImGuiCol_ButtonActive, ToU32(lighter(c, 1.3f)));
}

// The player's caption comes first, then the setting's name; the result is empty when neither is
// there.
std::string Caption(const CustomControl& c) {
    if (!c.buttonText.empty()) return c.buttonText;
    return c.setting && c.setting->SettingName ? *c.setting->SettingName : "";
}

}  // namespace

void CustomControlView::OnGUI() {
    auto* c = object()->GetComponent<CustomControl>();
    if (!c || !c->setting || object()->destroyPending()) return;
    const ImGuiIO& io = ImGui::GetIO();
    float W = io.DisplaySize.x, H = io.DisplaySize.y;
    if (W <= 0 || H <= 0) return;
    // One unit is one pixel at a font size of 16, and 1.5 pixels at 24. The canvas gets the same
    // factor so that joystick input and drawing agree on the range.
    float u = ImGui::GetFontSize() / 16.f;
    if (auto* canvas = CustomControlCanvas::instance) canvas->unitScale = u;

    auto* joystick = dynamic_cast<Joystick*>(c);
    auto* button = dynamic_cast<CustomButton*>(c);
    auto* slider = dynamic_cast<CustomSlider*>(c);
    // The pad is 12 units wider than the knob's range on each side, which leaves room for the ring
    // drawn at range + 8.
    ImVec2 item = joystick
                      ? ImVec2(2 * joystick->range * u + 24 * u, 2 * joystick->range * u + 24 * u)
                  : slider ? ImVec2(240 * u, ImGui::GetFrameHeight())
                           : ImVec2(150 * u, 60 * u);
    const ImGuiStyle& style = ImGui::GetStyle();
    float handle = c->grabButton ? 26 * u : 0;
    // The window must hold the handle with its spacing, the padding on both sides and, for a
    // slider, the caption line above the bar.
    ImVec2 size(
        item.x + (handle > 0 ? handle + style.ItemSpacing.x : 0) + 2 * style.WindowPadding.x,
        item.y + 2 * style.WindowPadding.y + (slider ? ImGui::GetTextLineHeightWithSpacing() : 0));
    // The anchor is the control's centre; near an edge the whole control still stays on screen.
    ImVec2 pos(c->anchor().x * W - size.x / 2, (1 - c->anchor().y) * H - size.y / 2);
    // The inner max keeps the upper bound from falling below the lower one when the control is
    // larger than the screen, as std::clamp requires. With H = 600 and a height of 100, an anchor
    // y of 1 gives -50, which becomes 0; the anchor itself is not changed.
    pos.x = std::clamp(pos.x, 0.f, std::max(0.f, W - size.x));
    pos.y = std::clamp(pos.y, 0.f, std::max(0.f, H - size.y));
    ImGui::SetNextWindowPos(pos, ImGuiCond_Always);
    ImGui::SetNextWindowSize(size, ImGuiCond_Always);
    ImGui::SetNextWindowBgAlpha(0.35f);
    std::string name = c->ControlName();
    ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                             ImGuiWindowFlags_NoSavedSettings |
                             ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNav |
                             ImGuiWindowFlags_NoScrollWithMouse;
    if (ImGui::Begin(("###" + name).c_str(), nullptr, flags)) {
        if (handle > 0) {
            ImGui::PushStyleColor(ImGuiCol_Button, IM_COL32(90, 90, 100, 200));
            ImGui::Button("::##grab", ImVec2(handle, item.y));
            ImGui::PopStyleColor();
            if (ImGui::IsItemActivated()) c->SetGrab(true);
            // Cuts off the 8 characters of "Control " that ControlName puts in front, so "Control
            // 3 Speed" gives "Control Grab 3 Speed".
            ui::Named("Control Grab " + name.substr(8), true);
            ImGui::SameLine();
        }
        if (button) {
            PushButtonColours(button->currentColor());
            // The suffix keeps the id from being empty when there is no caption.
            bool clicked = ImGui::Button((Caption(*c) + "##main").c_str(), item);
            ImGui::PopStyleColor(3);
            ui::Named(name, true);
            if (button->IsToggle) {
                // ImGui reports the click when the pointer is let go over the button, so a press
                // dragged off it does not flip the toggle.
                if (clicked) button->ToggleState();
            } else {
                // On while held, off when let go; a state forced from outside meanwhile stands.
                if (ImGui::IsItemActivated()) button->SetState(true);
                if (ImGui::IsItemDeactivated()) button->SetState(false);
            }
        } else if (slider) {
            ImGui::BeginGroup();
            ImGui::TextUnformatted(Caption(*c).c_str());
            float v = slider->value();
            ImGui::SetNextItemWidth(item.x);
            // Without a real range there is nothing to drag, so the value is shown as plain text.
            if (slider->maxValue() > slider->minValue()) {
                if (ImGui::SliderFloat("##value", &v, slider->minValue(), slider->maxValue(),
                                       "%.2f"))
                    slider->SliderMoved(v);
            } else {
                ImGui::Text("%.2f", v);
            }
            ImGui::EndGroup();
            // After EndGroup the whole group counts as the last item, so the name covers the
            // caption and the bar together.
            ui::Named(name, true);
        } else if (joystick) {
            ImVec2 at = ImGui::GetCursorScreenPos();
            // Invisible, but it takes the press and holds it as the active item; the pad's look is
            // painted over it below.
            ImGui::InvisibleButton("##pad", item);
            ui::Named(name, true);
            if (ImGui::IsItemActivated()) joystick->SetGrabbingKnob(true);
            ImVec2 centre(at.x + item.x / 2, at.y + item.y / 2);
            // Stored with y up, measured from the bottom of the screen, as the control's own
            // coordinates are.
            joystick->drawnCentre = Vector2{centre.x, H - centre.y};
            ImDrawList* dl = ImGui::GetWindowDrawList();
            dl->AddCircleFilled(centre, joystick->range * u + 8 * u, IM_COL32(40, 44, 52, 170), 40);
            dl->AddCircle(centre, joystick->range * u + 8 * u, IM_COL32(200, 200, 210, 200), 40,
                          2 * u);
            ImVec2 knob(centre.x + joystick->knobPosition.x * u,
                        centre.y - joystick->knobPosition.y * u);
            dl->AddCircleFilled(
                knob, 16 * u,
                joystick->GrabbingKnob ? IM_COL32(120, 190, 255, 255) : IM_COL32(90, 150, 230, 255),
                24);
            ImVec2 text = ImGui::CalcTextSize(Caption(*c).c_str());
            dl->AddText({centre.x - text.x / 2, at.y + item.y - text.y},
                        IM_COL32(230, 230, 235, 255), Caption(*c).c_str());
        }
        // Being hovered is not enough: during a drag the pointer can leave the window, and the
        // editor must go on ignoring it until the handle, the knob or the active item is let go.
        bool over = ImGui::IsWindowHovered(ImGuiHoveredFlags_AllowWhenBlockedByActiveItem) ||
                    c->Grabbing || (joystick && joystick->GrabbingKnob) ||
                    (ImGui::IsAnyItemActive() && ImGui::IsWindowFocused());
        c->SetSuppress(over);
    }
    // ImGui needs End after Begin even when Begin returned false.
    ImGui::End();
}

}  // namespace bw
