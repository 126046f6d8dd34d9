/*
 * Builds the objects of the settings list, the joint selector and the joint panel, and draws the
 * list and the joint panel with ImGui. The builders link buttons, toggles and sliders to panel
 * methods and leave the windows hidden; calling one again returns the existing instance. While a
 * window is open, its view reads the panel's state on each GUI pass, draws the active child
 * objects and hands finished edits back to the panel. Views and builders depend on each other: the
 * list finds its button line by object name, and the joint panel is laid out in the order its
 * children were created.
 */
#include "game/editor/SettingsListView.h"

#include <imgui.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Controls.h"
#include "game/editor/AdvancedSettingsPanel.h"
#include "game/editor/EasySlider.h"
#include "game/editor/EditJointPanel.h"
#include "game/editor/JointSelectorUI.h"
#include "game/editor/rows/PartSettingRow.h"
#include "game/editor/rows/SettingColor.h"
#include "game/shell/ControlRow.h"
#include "game/shell/ControlView.h"
#include "game/shell/PhraseCollector.h"
#include "game/shell/SlidingWindow.h"
#include "game/shell/SlidingWindowView.h"
#include "game/shell/TextLabel.h"
#include "game/shell/ToggleButton.h"
#include "game/shell/TranslateText.h"
#include "game/shell/UIButton.h"

namespace bw {

namespace {

std::string Tr(const std::string& english) { return PhraseCollector::Localize(english); }

constexpr ImGuiWindowFlags kPanelFlags = ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoCollapse |
                                         ImGuiWindowFlags_NoSavedSettings |
                                         ImGuiWindowFlags_NoResize;

/// A one-line text field that keeps `text` up to date while typed in and calls `done` with it
/// when the player leaves the field or presses Enter. Registers its rectangle as `name`.
void TextField(const std::string& name, std::string& text,
               const std::function<void(const std::string&)>& done) {
    // Holds 127 bytes of text and a terminator. strncpy writes no terminator when the text fills
    // the space, so the last byte is set by hand.
    char buf[128];
    std::strncpy(buf, text.c_str(), sizeof buf - 1);
    buf[sizeof buf - 1] = '\0';
    ImGui::SetNextItemWidth(ImGui::GetFontSize() * 14);
    // The "##" keeps the name out of sight while ImGui still uses it as the field's identity, so
    // two fields in the same ID scope need different names.
    if (ImGui::InputText(("##" + name).c_str(), buf, sizeof buf)) text = buf;
    // ImGui's item queries speak of the last item submitted, so this is asked before anything else
    // is drawn. It is true for one frame, and stays false if the field is left without an edit, so
    // `done` is not called for a mere click in and out.
    bool finished = ImGui::IsItemDeactivatedAfterEdit();
    ui::Named(name, ImGui::IsItemHovered());
    if (finished) done(text);
}

Object* Child(Scene& scene, Object* parent, const std::string& name) {
    return scene.CreateObject(name, parent);
}

UIButton* Button(Scene& scene, Object* parent, const std::string& name, const std::string& text,
                 std::function<void()> onClick) {
    auto* b = Child(scene, parent, name)->AddComponent<UIButton>();
    b->text = text;
    b->onClick = std::move(onClick);
    return b;
}

/// A window object that hangs under `parent`: shown while active, no slide.
SlidingWindow* Window(Scene& scene, Object* parent, const std::string& name) {
    Object* o = Child(scene, parent, name);
    auto* w = o->AddComponent<SlidingWindow>();
    w->moveWindow = false;
    w->scaleWindow = false;
    return w;
}

/// One slider line of the joint panel: its caption and the slider, under `holder`.
void SliderLine(EasySlider* s, const std::string& name, const std::string& caption) {
    // A missing slider drops the whole line, caption included, so no label is left standing alone.
    if (!s) return;
    ImGui::TextUnformatted(Tr(caption).c_str());
    ImGui::SameLine(ImGui::GetFontSize() * 7);
    s->OnGUI(name);
}

}  // namespace

void PartSettingRow::OnGUI() {
    Object& o = *object();
    // Rows reuse labels such as "##preview"; the row's address in the ID stack keeps their ImGui
    // state apart. It must be matched by the PopID at the end.
    ImGui::PushID(this);
    ImGui::Separator();
    ImGui::TextUnformatted(Tr(infoText).c_str());
    ui::Named(ControlName(""), false);
    if (std::string* title = TitleField()) {
        ImGui::SameLine(ImGui::GetFontSize() * 12);
        ImGui::TextUnformatted(Tr("Title").c_str());
        ImGui::SameLine();
        TextField(ControlName("Title"), *title, [this](const std::string& s) { SetTitle(s); });
    }
    for (Object* c : o.children()) {
        // Objects marked for destruction can still be among the children, so they are skipped
        // along with inactive ones.
        if (!c->activeSelf() || c->destroyPending()) continue;
        if (auto* s = c->GetComponent<EasySlider>()) {
            // The caption is what follows the row's own control name and one separator. If that
            // name is "Row Tint" (8 characters), the child "Row Tint Red" gives substr(9), "Red".
            // A slider named just like the row gives an empty caption, and the line is drawn
            // without one.
            std::string what = c->name.size() > ControlName("").size()
                                   ? c->name.substr(ControlName("").size() + 1)
                                   : std::string();
            if (!what.empty()) {
                ImGui::TextUnformatted(Tr(what).c_str());
                ImGui::SameLine(ImGui::GetFontSize() * 5);
            }
            s->OnGUI(c->name);
        } else if (HasVisibleControls(*c)) {
            // Children without a slider, such as button groups, are drawn by the general control
            // code, and those with nothing visible take no space.
            DrawControls(*c, true);
        }
    }
    ExtraGUI();
    ImGui::PopID();
}

void SettingColor::ExtraGUI() {
    const Color& c = previewImage;
    float size = ImGui::GetFontSize() * 2;
    // Alpha is fixed at 1, so the swatch is opaque whatever alpha the preview colour carries. The
    // button's result is ignored: it shows the colour and does not edit it.
    ImGui::ColorButton("##preview", {c.r, c.g, c.b, 1}, ImGuiColorEditFlags_NoTooltip,
                       {size * 3, size});
    ui::Named(ControlName("Preview"), false);
}

void SettingsListView::OnGUI() {
    auto* panel = object()->GetComponent<AdvancedSettingsPanel>();
    if (!panel || !panel->IsOpen()) return;
    const ImGuiIO& io = ImGui::GetIO();
    // At most 40 font heights wide, less on a narrow display. With a display 1920 wide and a font
    // of 16 this is min(1896, 640) = 640; the pivot {1, 0} pins the right edge at 1908, so the
    // window starts at 1268.
    float width = std::min(io.DisplaySize.x - 24, ImGui::GetFontSize() * 40);
    ImGui::SetNextWindowPos({io.DisplaySize.x - 12, 12}, ImGuiCond_Always, {1, 0});
    ImGui::SetNextWindowSize({width, io.DisplaySize.y - 24}, ImGuiCond_Always);
    ImGui::SetNextWindowBgAlpha(0.92f);
    // The part after "###" alone is the window's identity, so a change of language alters the
    // caption without making ImGui treat it as a new window. End below is called even when Begin
    // returns false, as ImGui requires.
    if (ImGui::Begin((Tr("Settings") + "###Settings List").c_str(), nullptr, kPanelFlags)) {
        if (!ImGui::IsWindowAppearing()) ui::NamedWindow("Settings List");
        ImGui::TextUnformatted(Tr("Name").c_str());
        ImGui::SameLine();
        TextField("Settings Part Name", panel->partNameInput,
                  [panel](const std::string& s) { panel->UpdatePartName(s); });
        ImGui::SameLine();
        // Looked up by name, so this string must stay equal to the one used in
        // BuildAdvancedSettingsPanel; otherwise the list has no close button.
        if (Object* close = panel->ourWindow->object()->FindChild("Settings List Buttons"))
            DrawControls(*close, true);
        ImGui::BeginChild("Rows", {0, 0}, false);
        // Scrolling applies to the current ImGui window, so this has to sit between BeginChild and
        // EndChild to move the rows. The flag is cleared at once, or the player could not scroll
        // away from the top.
        if (panel->scrollToTop) {
            ImGui::SetScrollY(0);
            panel->scrollToTop = false;
        }
        // A copy: a press may rebuild what the rows point at.
        auto rows = panel->rows;
        for (auto& r : rows)
            if (r) r->OnGUI();
        ImGui::EndChild();
    }
    ImGui::End();
}

void EditJointView::OnGUI() {
    auto* panel = object()->GetComponent<EditJointPanel>();
    if (!panel || !panel->IsOpen() || !panel->slidingWindow) return;
    const ImGuiIO& io = ImGui::GetIO();
    // The pivot {0.5, 1} sets the bottom centre of the window 12 units above the display's lower
    // edge, so it grows upwards as slider lines appear.
    ImGui::SetNextWindowPos({io.DisplaySize.x * 0.5f, io.DisplaySize.y - 12}, ImGuiCond_Always,
                            {0.5f, 1});
    ImGui::SetNextWindowBgAlpha(0.9f);
    ImGuiWindowFlags flags = ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoMove |
                             ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings;
    if (ImGui::Begin((Tr("Edit Joint") + "###Edit Joint").c_str(), nullptr, flags)) {
        // ImGui needs a frame to measure an auto-sized window, so its rectangle is not registered
        // on the frame it appears.
        if (!ImGui::IsWindowAppearing()) ui::NamedWindow("Edit Joint");
        ImGui::TextUnformatted(Tr("Name").c_str());
        ImGui::SameLine(ImGui::GetFontSize() * 7);
        TextField("Joint Name", panel->nameInputField,
                  [panel](const std::string& s) { panel->SetName(s); });
        Object& window = *panel->slidingWindow->object();
        // The toggles and buttons are objects of the window; the sliders sit with their toggle.
        for (Object* c : window.children()) {
            if (!c->activeSelf() || c->destroyPending()) continue;
            // The slider holders are matched by object, ahead of the general case, so that they
            // get a caption and a control name. A holder the panel has switched off was already
            // passed over above, which closes the gap in the layout.
            if (c == panel->motorLimitsObj.get())
                SliderLine(panel->motorSpeedSlider.get(), "Joint Speed", "Speed");
            else if (c == panel->limitLowObj.get())
                SliderLine(panel->limitLowSlider.get(), "Joint Low", "Low");
            else if (c == panel->limitHighObj.get())
                SliderLine(panel->limitHighSlider.get(), "Joint High", "High");
            else if (HasVisibleControls(*c))
                DrawControls(*c, true);
        }
    }
    ImGui::End();
}

AdvancedSettingsPanel* BuildAdvancedSettingsPanel(Scene& scene) {
    if (AdvancedSettingsPanel::instance) return AdvancedSettingsPanel::instance;
    Object* o = scene.CreateObject("Settings List Panel");
    auto* panel = o->AddComponent<AdvancedSettingsPanel>();
    SlidingWindow* w = Window(scene, o, "Settings List");
    panel->ourWindow = w;
    panel->contentPanel = Child(scene, w->object(), "Settings List Rows");
    Object* buttons = Child(scene, w->object(), "Settings List Buttons");
    buttons->AddComponent<ControlRow>();
    // The callback holds a Ref and tests it on each press instead of keeping a bare pointer to the
    // panel.
    Ref<AdvancedSettingsPanel> self = panel;
    Button(scene, buttons, "Close Settings List", "Close", [self] {
        if (self) self->ClosePanel();
    });
    o->AddComponent<SettingsListView>()->guiOrder = 22;
    w->SlideOut();
    // The selector is built along with the list because SetRow and joint rows work through its
    // instance. If it already exists, the call changes nothing.
    BuildJointSelector(scene);
    return panel;
}

JointSelectorUI* BuildJointSelector(Scene& scene) {
    if (JointSelectorUI::instance) return JointSelectorUI::instance;
    Object* o = scene.CreateObject("Joint Selector Panel");
    auto* ui = o->AddComponent<JointSelectorUI>();
    Object* wo = Child(scene, o, "Joint Selector");
    auto* w = wo->AddComponent<SlidingWindow>();
    w->moveWindow = false;
    w->scaleWindow = false;
    // This window is drawn by the general SlidingWindowView, centred on the screen, so the
    // selector needs no view class here, unlike the two other panels.
    auto* v = wo->AddComponent<SlidingWindowView>();
    v->anchor = {0.5f, 0.5f};
    v->pivot = {0.5f, 0.5f};
    v->title = "Choose Joints";
    v->guiOrder = 24;
    ui->ourWindow = w;
    ui->scrollRect = Child(scene, wo, "Joint Selector Rows");
    Ref<JointSelectorUI> self = ui;
    Button(scene, wo, "Joint Selector Close", "Close", [self] {
        if (self) self->Close();
    });
    w->SlideOut();
    return ui;
}

EditJointPanel* BuildEditJointPanel(Scene& scene) {
    if (EditJointPanel::instance) return EditJointPanel::instance;
    Object* o = scene.CreateObject("Edit Joint Panel");
    auto* panel = o->AddComponent<EditJointPanel>();
    SlidingWindow* w = Window(scene, o, "Edit Joint Window");
    Object* wo = w->object();
    panel->slidingWindow = w;
    Ref<EditJointPanel> self = panel;
    // Makes a toggle on a line of its own and links it to the panel method passed as a member
    // pointer. The starting state is set before clickEvent is assigned, so building the panel
    // cannot call that method.
    auto toggle = [&](const std::string& name, const std::string& text,
                      void (EditJointPanel::*f)(bool)) {
        Object* line = Child(scene, wo, name + " Line");
        line->AddComponent<ControlRow>();
        auto* t = Child(scene, line, name)->AddComponent<ToggleButton>();
        t->text = text;
        t->SetTo(false);
        t->clickEvent = [self, f](bool on) {
            if (self) (self.get()->*f)(on);
        };
        return Ref<ToggleButton>(t);
    };
    // Returns the holder together with its slider: the panel switches the holder on and off, and
    // EditJointView compares children with it to find which line to draw.
    auto slider = [&](const std::string& name, void (EditJointPanel::*f)(float)) {
        Object* holder = Child(scene, wo, name);
        auto* s = holder->AddComponent<EasySlider>();
        s->onChangeEvent = [self, f](float v) {
            if (self) (self.get()->*f)(v);
        };
        return std::pair<Ref<Object>, Ref<EasySlider>>(holder, s);
    };
    // The order of these calls is the order on screen: motor, speed, limits, low, high, then the
    // buttons. Moving a slider call away from its toggle would separate the two in the window.
    panel->useMotorToggle = toggle("Joint Motor", "Motor", &EditJointPanel::ToggleUseMotor);
    std::tie(panel->motorLimitsObj, panel->motorSpeedSlider) =
        slider("Joint Speed Line", &EditJointPanel::SetMotorSpeed);
    panel->useLimitsToggle = toggle("Joint Limits", "Limits", &EditJointPanel::ToggleUseLimits);
    std::tie(panel->limitLowObj, panel->limitLowSlider) =
        slider("Joint Low Line", &EditJointPanel::SetLimitsLow);
    std::tie(panel->limitHighObj, panel->limitHighSlider) =
        slider("Joint High Line", &EditJointPanel::SetLimitsHigh);
    Object* buttons = Child(scene, wo, "Joint Panel Buttons");
    buttons->AddComponent<ControlRow>();
    Button(scene, buttons, "Delete Joint", "Delete Joint", [self] {
        if (self) self->DestroyJoint();
    });
    Button(scene, buttons, "Close Joint Panel", "Close", [self] {
        if (self) self->Close();
    });
    o->AddComponent<EditJointView>()->guiOrder = 22;
    // Hidden last, once the controls and the view are in place; the panel stays out of sight until
    // it is opened on a joint.
    w->SlideOut();
    return panel;
}

}  // namespace bw
