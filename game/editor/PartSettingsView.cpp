/*
 * Draws the part settings panel with ImGui and builds the objects behind it.
 * `BuildPartSettingsPanel` makes one child object per button, whose click calls the matching
 * `PartSettings` action; `OnGUI` finds these children by name each frame and draws the active
 * ones. Button names are therefore the link between the two functions and must stay equal in both.
 * The on-screen control row is the exception: it has no child objects and acts directly on
 * `CustomControlCanvas`.
 */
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
#include "game/shell/UIButton.h"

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
    // Only the first setting of type Switch counts; a part without one gets no row.
    for (auto& s : part.partData->partSettings)
        if (s && s->PartSettingType == PartSettingType::Switch) {
            first = s;
            break;
        }
    if (!first) return;
    // The cast gives null both when the setting has no control and when its control is of another
    // class, so either case offers the two add buttons.
    auto* control = dynamic_cast<CustomButton*>(part.GetCustomControl(first.get()));
    ImGui::TextUnformatted(first->SettingName.value_or("").c_str());
    // Both helpers draw on the current line and report success only when the canvas says the
    // change was made, so a refused add or remove shows no message.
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
    // Nothing is drawn for a panel that has no part or has slid out.
    if (!ps || !ps->focusPart || !ps->slidingWindow || !ps->slidingWindow->shown()) return;
    const ImGuiIO& io = ImGui::GetIO();
    // The pivot {0.5, 1} puts the window's bottom centre at this point, 12 pixels above the lower
    // edge: on a 1280 by 720 display that is (640, 708), however large the window grows.
    ImGui::SetNextWindowPos({io.DisplaySize.x * 0.5f, io.DisplaySize.y - 12}, ImGuiCond_Always,
                            {0.5f, 1});
    ImGui::SetNextWindowBgAlpha(0.85f);
    ImGuiWindowFlags flags = ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoMove |
                             ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings |
                             ImGuiWindowFlags_NoFocusOnAppearing;
    // ImGui takes the window's identity only from the text after "###", so it stays the same
    // window when the title changes with the part.
    if (ImGui::Begin((ps->partSettingText + "###Part Settings").c_str(), nullptr, flags)) {
        // An auto-resizing window is not measured until its first frame is over, so its name is
        // recorded from the next frame on.
        if (!ImGui::IsWindowAppearing()) ui::NamedWindow("Part Settings");
        ImGui::TextUnformatted(Tr("Layer").c_str());
        // The buttons are objects of the panel (scripts press them by name); each press acts
        // after the whole panel is drawn, as it may close it.
        UIButton* pressed = nullptr;
        auto draw = [&](const char* name, Vector2 size, bool sameLine, bool translate = true) {
            Object* o = ps->object()->FindChild(name);
            // An inactive object draws nothing; this is how the `SetActive` calls in
            // `PartSettings` hide single buttons.
            auto* b = o && o->activeSelf() ? o->GetComponent<UIButton>() : nullptr;
            if (!b) return;
            if (sameLine) ImGui::SameLine();
            std::string caption = translate ? Tr(b->text) : b->text;
            // The "##" suffix is not displayed but is part of the ImGui id, so two buttons whose
            // translated captions are equal still stay distinct.
            if (ui::Named(name, ImGui::Button((caption + "##" + name).c_str(), {size.x, size.y})))
                pressed = b;
        };
        static const char* layers[5] = {"Layer 2", "Layer 1", "Layer 0", "Layer -1", "Layer -2"};
        for (int i = 0; i < 5; ++i) {
            // The tint is darkened to 60 percent for the button's background: the default selected
            // colour (0.35, 0.75, 0.35) becomes (0.21, 0.45, 0.21).
            Color tint = ps->layerTints[static_cast<size_t>(i)];
            ImGui::PushStyleColor(ImGuiCol_Button,
                                  ToIm({tint.r * 0.6f, tint.g * 0.6f, tint.b * 0.6f, 1}));
            draw(layers[i], {34, 0}, true, false);
            ImGui::PopStyleColor();
        }
        // Sets the opacity of the whole follow button, caption included, so it looks faint at 0.25
        // while the part is not followed.
        ImGui::PushStyleVar(ImGuiStyleVar_Alpha, ps->followColor.a);
        draw("Follow Part", {}, false);
        ImGui::PopStyleVar();
        draw("Duplicate Part", {}, true);
        draw("Delete Part", {}, true);
        draw("Remove Joints", {}, true);
        draw("Part Settings List", {}, true);
        draw("Part Logic", {}, true);
        if (Part* part = ps->focusPart.get()) SwitchControlRow(*part);
        // Clicked last because an action such as delete clears the focus and deactivates the panel
        // that the code above is still reading.
        if (pressed) pressed->Click();
    }
    // ImGui requires `End` after every `Begin`, even when `Begin` returned false.
    ImGui::End();
}

// Builds the panel at most once while one is live; further calls return the existing one. The
// result starts closed.
PartSettings* BuildPartSettingsPanel(Scene& scene) {
    if (PartSettings::instance) return PartSettings::instance;
    Object* o = scene.CreateObject("Part Settings Panel");
    auto* window = o->AddComponent<SlidingWindow>();
    // The window's own moving and scaling stay off, since `OnGUI` places the panel each frame and
    // only asks the window whether it is shown.
    window->moveWindow = false;
    window->scaleWindow = false;
    auto* ps = o->AddComponent<PartSettings>();
    ps->slidingWindow = window;
    Ref<PartSettings> self = ps;
    auto button = [&](const std::string& name, const std::string& text,
                      std::function<void(PartSettings&)> act) {
        Object* b = scene.CreateObject(name, o);
        auto* u = b->AddComponent<UIButton>();
        u->text = text;
        // The handler holds a `Ref` and checks it, so a click after the panel is destroyed does
        // nothing.
        u->onClick = [self, act] {
            if (self) act(*self);
        };
        return b;
    };
    // Makes "Layer 2" down to "Layer -2", the same names and order that `OnGUI` draws and
    // `layerTints` follows.
    for (int z = 2; z >= -2; --z)
        button("Layer " + std::to_string(z), std::to_string(z),
               [z](PartSettings& p) { p.SetZ(z); });
    button("Follow Part", "Follow", [](PartSettings& p) { p.ToggleFollow(); });
    button("Duplicate Part", "Duplicate", [](PartSettings& p) { p.Duplicate(); });
    button("Delete Part", "Delete", [](PartSettings& p) { p.Delete(); });
    // This button and the two below are kept in fields because `SetPart` shows or hides them for
    // each part.
    ps->killJointsButton =
        button("Remove Joints", "Remove Joints", [](PartSettings& p) { p.KillJoints(); });
    // Shown once something can show the full list.
    ps->settingsButton =
        button("Part Settings List", "Settings", [](PartSettings& p) { p.ShowSettings(); });
    ps->logicButton = button("Part Logic", "Logic", [](PartSettings& p) { p.ShowLogic(); });
    // Alerts, "Tap To Add" and the on-screen controls hide this panel through the canvas.
    if (auto* canvas = CanvasController::instance) canvas->settingsPanel = window;
    // The view must sit on the same object as `PartSettings`, because `OnGUI` fetches it from
    // there.
    o->AddComponent<PartSettingsView>()->guiOrder = 20;
    // Comes after the window and buttons are linked, so this first close reaches the window and
    // leaves the object inactive until a part is focused.
    ps->SetPart(nullptr);
    return ps;
}

}  // namespace bw
