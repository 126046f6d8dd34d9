#include "game/logic/ui/LogicUIView.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/input/Input.h"
#include "engine/ui/Controls.h"
#include "game/core/Part.h"
#include "game/logic/ui/LogicUI.h"
#include "game/shell/PhraseCollector.h"

namespace bw {

namespace {

std::string Tr(const std::string& english) { return PhraseCollector::Localize(english); }

constexpr ImU32 kLineOn = IM_COL32(90, 240, 110, 255);
constexpr ImU32 kLineOff = IM_COL32(120, 124, 135, 255);
constexpr ImU32 kBoxFill = IM_COL32(46, 52, 64, 240);
constexpr ImU32 kGateFill = IM_COL32(58, 48, 72, 240);
constexpr ImU32 kTitleFill = IM_COL32(70, 90, 130, 255);
constexpr ImU32 kInputColour = IM_COL32(240, 190, 70, 255);
constexpr ImU32 kOutputColour = IM_COL32(90, 170, 250, 255);
constexpr ImU32 kText = IM_COL32(235, 235, 240, 255);

// Screen y counts up from the bottom in the editor's model, down from the top in ImGui.
float Flip(float y) { return ImGui::GetIO().DisplaySize.y - y; }
ImVec2 ToGui(Vector2 p) { return {p.x, Flip(p.y)}; }
Vector2 FromGui(ImVec2 p) { return {p.x, Flip(p.y)}; }

// An invisible button over a circle handle; returns whether it was pressed this frame.
bool Handle(LogicHandle& h, ImVec2 centre, float r, const std::string& name, ImU32 colour,
            bool lit) {
    ImGui::SetCursorScreenPos({centre.x - r, centre.y - r});
    ImGui::InvisibleButton(("##" + name).c_str(), {2 * r, 2 * r});
    bool pressed = ImGui::IsItemActivated();
    ui::Named(name, pressed);
    h.centre = FromGui(centre);
    h.radius = r;
    ImDrawList* dl = ImGui::GetWindowDrawList();
    dl->AddCircleFilled(centre, r * 0.75f, lit ? kLineOn : colour, 20);
    dl->AddCircle(centre, r * 0.75f, IM_COL32(20, 20, 24, 255), 20, 1.5f);
    return pressed;
}

struct Drawn {
    bool removed = false;
};

// One box: title (moves it), remove button, inputs down the left, outputs down the right.
void DrawBox(LogicUI& ui, LogicBoxUI& box, float s, float font, Drawn& result) {
    ImDrawList* dl = ImGui::GetWindowDrawList();
    const bool gate = box.IsGate();
    std::string id = std::to_string(box.Id());
    std::string title =
        gate ? Tr(box.logicAndOrReference->Type == 1 ? "OR" : "AND") : Tr(box.partName);
    size_t rows = std::max(box.ourInputs.size(), box.ourOutputs.size());
    float titleH = font * 1.6f, rowH = font * 1.7f;
    float width = gate ? font * 9 : font * 15;
    float height = titleH + rowH * static_cast<float>(std::max<size_t>(rows, 1)) +
                   (gate ? rowH : 0) + font * 0.4f;
    Vector2 upper = ui.AnchorToScreen(box.Anchor());
    ImVec2 tl = ToGui(upper), br(tl.x + width, tl.y + height);
    box.min = {tl.x, Flip(br.y)};
    box.size = {width, height};
    dl->AddRectFilled(tl, br, gate ? kGateFill : kBoxFill, font * 0.4f);
    dl->AddRectFilled(tl, {br.x, tl.y + titleH}, kTitleFill, font * 0.4f);

    // The title moves the box; the cross at its end removes it.
    float cross = titleH * 0.8f;
    ImGui::SetCursorScreenPos(tl);
    ImGui::InvisibleButton(("##box" + id).c_str(), {width - cross - font * 0.3f, titleH});
    if (ImGui::IsItemActivated()) ui.SetGrab(box, true, FromGui(ImGui::GetIO().MousePos));
    ui::Named("Logic Box " + id, false);
    ImGui::GetWindowDrawList()->AddText(ImGui::GetFont(), font,
                                        {tl.x + font * 0.4f, tl.y + (titleH - font) / 2}, kText,
                                        title.c_str());
    ImGui::SetCursorScreenPos({br.x - cross - font * 0.2f, tl.y + (titleH - cross) / 2});
    ImGui::PushStyleColor(ImGuiCol_Button, IM_COL32(150, 60, 60, 220));
    if (ui::Named("Logic Remove " + id, ImGui::Button(("x##rm" + id).c_str(), {cross, cross})))
        result.removed = true;
    ImGui::PopStyleColor();

    float r = font * 0.55f;
    for (size_t i = 0; i < box.ourInputs.size(); ++i) {
        LogicHandle& h = box.ourInputs[i];
        ImVec2 c(tl.x + r * 1.2f, tl.y + titleH + rowH * (static_cast<float>(i) + 0.5f));
        Handle(h, c, r, "Logic Input " + id + " " + std::to_string(i), kInputColour, false);
        std::string caption = gate ? std::to_string(i + 1) : Tr(h.purposeText);
        dl->AddText(ImGui::GetFont(), font * 0.85f, {c.x + r * 1.4f, c.y - font * 0.45f}, kText,
                    caption.c_str());
    }
    for (size_t i = 0; i < box.ourOutputs.size(); ++i) {
        LogicHandle& h = box.ourOutputs[i];
        ImVec2 c(br.x - r * 1.2f, tl.y + titleH + rowH * (static_cast<float>(i) + 0.5f));
        bool lit = gate && box.logicAndOrReference->IsOn;
        if (Handle(h, c, r, "Logic Output " + id + " " + std::to_string(i), kOutputColour, lit))
            ui.NewOutputConnection(h);
        std::string caption = gate ? Tr("Output") : Tr(h.purposeText);
        float w = ImGui::GetFont()->CalcTextSizeA(font * 0.85f, 1e9f, 0, caption.c_str()).x;
        dl->AddText(ImGui::GetFont(), font * 0.85f, {c.x - r * 1.4f - w, c.y - font * 0.45f}, kText,
                    caption.c_str());
    }
    if (gate) {
        // The gate's kind: two choices side by side under its handles.
        float y = tl.y + titleH + rowH * static_cast<float>(std::max<size_t>(rows, 1));
        float bw = (width - font * 1.2f) / 2;
        int type = box.logicAndOrReference->Type;
        for (int d = 0; d < 2; ++d) {
            const char* word = d == 0 ? "AND" : "OR";
            ImGui::SetCursorScreenPos({tl.x + font * 0.4f + d * (bw + font * 0.4f), y});
            ImGui::PushStyleColor(ImGuiCol_Button, type == d ? IM_COL32(80, 140, 90, 255)
                                                             : IM_COL32(70, 70, 80, 255));
            bool pick = ImGui::Button((Tr(word) + "##" + word + id).c_str(), {bw, rowH * 0.85f});
            ImGui::PopStyleColor();
            if (ui::Named("Logic Gate " + id + " " + word, pick)) ui.SetDropDownValue(box.Id(), d);
        }
    }
    (void)s;
}

void DrawFinder(LogicUI& ui) {
    ImGui::BeginChild("##finder", {ImGui::GetFontSize() * 18, 0}, true);
    ImGui::TextUnformatted(Tr("Parts with inputs or outputs").c_str());
    ImGui::Separator();
    auto parts = ui.FinderParts();
    if (parts.empty()) ImGui::TextDisabled("%s", Tr("No part has inputs or outputs").c_str());
    Part* chosen = nullptr;
    for (Part* p : parts) {
        std::string name = p->partData->PartName.value_or("");
        int pid = p->partData->pid;
        ImGui::PushID(pid);
        bool added = ui.IsPartControlled(*p);
        std::string label = (added ? "* " : "") + Tr(name) + "\n  " + Tr("Inputs") + ": " +
                            std::to_string(p->partSwitches.size()) + "   " + Tr("Outputs") + ": " +
                            std::to_string(p->partAntennas.size());
        bool pick = ImGui::Selectable(label.c_str(), added);
        ui::Named("Finder Row " + std::to_string(pid), pick);
        if (ui::Named("Finder Row " + name, pick)) chosen = p;
        ImGui::PopID();
    }
    ImGui::EndChild();
    if (chosen) {
        ui.AddPart(*chosen);
        ui.finderShown = false;
    }
}

}  // namespace

void LogicUIView::OnGUI() {
    LogicUI* ui = LogicUI::instance;
    if (!ui || !ui->shown()) return;
    const ImGuiIO& io = ImGui::GetIO();
    float W = io.DisplaySize.x, H = io.DisplaySize.y;
    if (W <= 0 || H <= 0) return;
    float margin = std::min(W, H) * 0.04f;
    ImGui::SetNextWindowPos({margin, margin}, ImGuiCond_Always);
    ImGui::SetNextWindowSize({W - 2 * margin, H - 2 * margin}, ImGuiCond_Always);
    ImGui::SetNextWindowBgAlpha(0.92f);
    ImGui::Begin((Tr("Logic") + "###LogicEditor").c_str(), nullptr,
                 ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoCollapse |
                     ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoScrollbar |
                     ImGuiWindowFlags_NoScrollWithMouse);
    ui::NamedWindow("Logic Editor");
    bool close = ui::Named("Logic Close", ImGui::Button(Tr("Close").c_str()));
    ImGui::SameLine();
    if (ui::Named("Logic Add Gate", ImGui::Button(Tr("Add Gate").c_str()))) ui->AddAndOr();
    ImGui::SameLine();
    if (ui::Named("Logic Add Part", ImGui::Button(Tr("Add Part").c_str())))
        ui->finderShown = !ui->finderShown;
    ImGui::SameLine();
    ImGui::Text("%s %.1f", Tr("Zoom").c_str(), ui->viewScale);
    ImGui::Separator();
    if (ui->finderShown) {
        DrawFinder(*ui);
        ImGui::SameLine();
    }

    ImGui::BeginChild("##area", {0, 0}, true,
                      ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoScrollWithMouse |
                          ImGuiWindowFlags_NoMove);
    ImVec2 a0 = ImGui::GetWindowPos(), as = ImGui::GetWindowSize();
    ui->areaMin = {a0.x, Flip(a0.y + as.y)};
    ui->areaSize = {as.x, as.y};
    ui::NamedWindow("Logic Area");
    // The empty background pans the view; the wheel and a pinch zoom it.
    ImGui::SetCursorScreenPos(a0);
    ImGui::InvisibleButton("##background", as);
    bool overArea = ImGui::IsItemHovered();
    if (ImGui::IsItemActive() && !ui->connecting)
        ui->pan = {ui->pan.x + io.MouseDelta.x, ui->pan.y - io.MouseDelta.y};
    if (overArea || ImGui::IsWindowHovered(ImGuiHoveredFlags_ChildWindows))
        ui->Zoom(io.MouseWheel, Input::touchCount() >= 2 ? Input::pinchDelta() : 0);
    ImGui::SetItemAllowOverlap();

    float font = ImGui::GetFontSize() / ui->viewScale;
    ImDrawList* dl = ImGui::GetWindowDrawList();
    // Lines first, under the boxes; their ends where the handles were drawn last frame.
    int n = 0;
    const LogicConnectionUI* removeLine = nullptr;
    for (auto& line : ui->logicConnectionsList) {
        if (line.output) line.pointA = line.output->centre;
        if (line.input) line.pointB = line.input->centre;
        if (!line.output || !line.input) continue;
        ImVec2 a = ToGui(line.pointA), b = ToGui(line.pointB);
        bool on = line.On();
        dl->AddLine(a, b, on ? kLineOn : kLineOff, std::max(2.f, font * (on ? 0.45f : 0.3f)));
        // The middle of a line holds its delete button.
        float r = font * 0.5f;
        ImVec2 mid((a.x + b.x) / 2, (a.y + b.y) / 2);
        ImGui::SetCursorScreenPos({mid.x - r, mid.y - r});
        ImGui::PushID(++n);
        ImGui::PushStyleColor(ImGuiCol_Button, IM_COL32(150, 60, 60, 200));
        std::string name = "Logic Line " + std::to_string(line.connection->OutputPartID) + " " +
                           std::to_string(line.connection->OutputID) + " " +
                           std::to_string(line.connection->InputPartID) + " " +
                           std::to_string(line.connection->InputID);
        if (ui::Named(name, ImGui::Button("x", {2 * r, 2 * r}))) removeLine = &line;
        ImGui::PopStyleColor();
        ImGui::PopID();
    }
    const LogicBoxUI* removeBox = nullptr;
    for (auto* list : {&ui->logicAndOrList, &ui->logicPartsList})
        for (auto& box : *list) {
            Drawn d;
            ImGui::PushID(&box);
            DrawBox(*ui, box, ui->viewScale, font, d);
            ImGui::PopID();
            if (d.removed) removeBox = &box;
        }
    Vector2 pointer = FromGui(io.MousePos);
    if (ui->connecting) {
        ui->connectingEnd = pointer;
        dl->AddLine(ToGui(ui->connecting->centre), io.MousePos, IM_COL32(250, 250, 160, 255),
                    std::max(2.f, font * 0.3f));
    }
    ImGui::EndChild();
    ImGui::End();

    if (ImGui::IsMouseReleased(ImGuiMouseButton_Left)) {
        ui->ReleaseAt(pointer);
        for (auto* list : {&ui->logicAndOrList, &ui->logicPartsList})
            for (auto& box : *list)
                if (box.Grabbing) ui->SetGrab(box, false, pointer);
    } else {
        ui->DragGrabbed(pointer);
    }
    if (removeBox)
        ui->RemoveBox(*removeBox);
    else if (removeLine)
        ui->RemoveLine(*removeLine);
    if (close) ui->Close();
}

}  // namespace bw
