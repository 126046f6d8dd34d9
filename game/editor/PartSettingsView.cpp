#include "game/editor/PartSettingsView.h"

#include <imgui.h>

#include <string>

#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Controls.h"
#include "game/core/Part.h"
#include "game/editor/ClickController.h"
#include "game/editor/PartSettings.h"
#include "game/logic/CustomButton.h"
#include "game/logic/CustomControlCanvas.h"
#include "game/records/PartSetting.h"
#include "game/shell/CanvasController.h"
#include "game/shell/PhraseCollector.h"
#include "game/shell/SlidingWindow.h"

namespace bw {

namespace {

std::string Tr(const std::string& english) { return PhraseCollector::Localize(english); }

ImVec4 ToIm(Color c) { return {c.r, c.g, c.b, c.a}; }

void Feedback(const std::string& line) {
    if (auto* cc = ClickController::instance) cc->Feedback(line);
}

/// The on-screen button or toggle of the part's first switch setting: add one of either kind,
/// or take away the one there is (the full settings list offers this for every setting).
void SwitchControlRow(Part& part) {
    auto* area = CustomControlCanvas::instance;
    if (!area || !part.partData) return;
    std::shared_ptr<PartSetting> first;
    for (auto& s : part.partData->partSettings)
        if (s && s->PartSettingType == PartSettingType::Switch) {
            first = s;
            break;
        }
    if (!first) return;
    auto* control = dynamic_cast<CustomButton*>(part.GetCustomControl(first.get()));
    ImGui::TextUnformatted(first->SettingName.value_or("").c_str());
    auto add = [&](PartControlKind kind, const char* name, const char* caption, const char* done) {
        ImGui::SameLine();
        if (ui::Named(name, ImGui::Button(Tr(caption).c_str())) && area->Add(part, first, kind))
            Feedback(done);
    };
    auto remove = [&](const char* name, const char* caption, const char* done) {
        ImGui::SameLine();
        if (ui::Named(name, ImGui::Button(Tr(caption).c_str())) && area->Remove(part, first))
            Feedback(done);
    };
    if (!control) {
        add(PartControlKind::Button, "Settings Add Button", "Add Button", "Custom Button Added!");
        add(PartControlKind::Toggle, "Settings Add Toggle", "Add Toggle", "Custom Toggle Added!");
    } else if (control->IsToggle) {
        remove("Settings Remove Toggle", "Remove Toggle", "Custom Toggle Removed!");
        add(PartControlKind::Button, "Settings Add Button", "Add Button", "Custom Button Added!");
    } else {
        remove("Settings Remove Button", "Remove Button", "Custom Button Removed!");
        add(PartControlKind::Toggle, "Settings Add Toggle", "Add Toggle", "Custom Toggle Added!");
    }
}

}  // namespace

void PartSettingsView::OnGUI() {
    PartSettings* ps = object()->GetComponent<PartSettings>();
    if (!ps || !ps->focusPart || !ps->slidingWindow || !ps->slidingWindow->shown()) return;
    const ImGuiIO& io = ImGui::GetIO();
    ImGui::SetNextWindowPos({io.DisplaySize.x * 0.5f, io.DisplaySize.y - 12}, ImGuiCond_Always,
                            {0.5f, 1});
    ImGui::SetNextWindowBgAlpha(0.85f);
    ImGuiWindowFlags flags = ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoMove |
                             ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings |
                             ImGuiWindowFlags_NoFocusOnAppearing;
    if (ImGui::Begin((ps->partSettingText + "###Part Settings").c_str(), nullptr, flags)) {
        if (!ImGui::IsWindowAppearing()) ui::NamedWindow("Part Settings");
        ImGui::TextUnformatted(Tr("Layer").c_str());
        static const int layers[5] = {2, 1, 0, -1, -2};
        for (int i = 0; i < 5; ++i) {
            ImGui::SameLine();
            std::string label = std::to_string(layers[i]);
            Color tint = ps->layerTints[static_cast<size_t>(i)];
            ImGui::PushStyleColor(ImGuiCol_Button,
                                  ToIm({tint.r * 0.6f, tint.g * 0.6f, tint.b * 0.6f, 1}));
            bool pressed = ui::Named("Layer " + label, ImGui::Button(label.c_str(), {34, 0}));
            ImGui::PopStyleColor();
            if (pressed) ps->SetZ(layers[i]);
        }
        ImGui::PushStyleVar(ImGuiStyleVar_Alpha, ps->followColor.a);
        bool follow = ui::Named("Follow Part", ImGui::Button(Tr("Follow").c_str()));
        ImGui::PopStyleVar();
        ImGui::SameLine();
        bool duplicate = ui::Named("Duplicate Part", ImGui::Button(Tr("Duplicate").c_str()));
        ImGui::SameLine();
        bool remove = ui::Named("Delete Part", ImGui::Button(Tr("Delete").c_str()));
        bool killJoints = false;
        if (ps->killJointsShown) {
            ImGui::SameLine();
            killJoints = ui::Named("Remove Joints", ImGui::Button(Tr("Remove Joints").c_str()));
        }
        // The full settings list is offered once something can show it.
        bool settings = false;
        if (ps->showSettings) {
            ImGui::SameLine();
            settings = ui::Named("Part Settings List", ImGui::Button(Tr("Settings").c_str()));
        }
        if (Part* part = ps->focusPart.get()) SwitchControlRow(*part);
        // Each action may close the panel: act after drawing it.
        if (follow)
            ps->ToggleFollow();
        else if (duplicate)
            ps->Duplicate();
        else if (remove)
            ps->Delete();
        else if (killJoints)
            ps->KillJoints();
        else if (settings)
            ps->ShowSettings();
    }
    ImGui::End();
}

PartSettings* BuildPartSettingsPanel(Scene& scene) {
    if (PartSettings::instance) return PartSettings::instance;
    Object* o = scene.CreateObject("Part Settings Panel");
    auto* window = o->AddComponent<SlidingWindow>();
    window->moveWindow = false;
    window->scaleWindow = false;
    auto* ps = o->AddComponent<PartSettings>();
    ps->slidingWindow = window;
    // Alerts, "Tap To Add" and the on-screen controls hide this panel through the canvas.
    if (auto* canvas = CanvasController::instance) canvas->settingsPanel = window;
    o->AddComponent<PartSettingsView>()->guiOrder = 20;
    ps->SetPart(nullptr);
    return ps;
}

}  // namespace bw
