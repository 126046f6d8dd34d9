#include "game/editor/PartSettingsView.h"

#include <imgui.h>

#include <string>

#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Controls.h"
#include "game/editor/PartSettings.h"
#include "game/shell/PhraseCollector.h"
#include "game/shell/SlidingWindow.h"

namespace bw {

namespace {

std::string Tr(const std::string& english) { return PhraseCollector::Localize(english); }

ImVec4 ToIm(Color c) { return {c.r, c.g, c.b, c.a}; }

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
        ImGui::SameLine();
        bool settings = ui::Named("Part Settings List", ImGui::Button(Tr("Settings").c_str()));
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
    o->AddComponent<PartSettingsView>()->guiOrder = 20;
    ps->SetPart(nullptr);
    return ps;
}

}  // namespace bw
