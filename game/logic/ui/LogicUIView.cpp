#include "game/logic/ui/LogicUIView.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_set>

#include "engine/input/Input.h"
#include "engine/ui/Controls.h"
#include "engine/ui/ImageCache.h"
#include "game/core/Part.h"
#include "game/logic/ui/LogicUI.h"
#include "game/shell/PhraseCollector.h"

namespace bw {

namespace {

std::string Tr(const std::string& english) { return PhraseCollector::Localize(english); }

constexpr ImU32 kLineOn = IM_COL32(90, 240, 110, 255);
constexpr ImU32 kLineGlow = IM_COL32(90, 240, 110, 70);
constexpr ImU32 kLineOff = IM_COL32(110, 118, 134, 255);
constexpr ImU32 kLineDrawn = IM_COL32(250, 240, 150, 255);
constexpr ImU32 kAreaFill = IM_COL32(24, 27, 33, 255);
constexpr ImU32 kGridLine = IM_COL32(38, 42, 51, 255);
constexpr ImU32 kBoxFill = IM_COL32(52, 58, 70, 255);
constexpr ImU32 kGateFill = IM_COL32(64, 54, 80, 255);
constexpr ImU32 kTitleFill = IM_COL32(70, 92, 134, 255);
constexpr ImU32 kGateTitleFill = IM_COL32(104, 76, 136, 255);
constexpr ImU32 kBoxEdge = IM_COL32(14, 15, 18, 255);
constexpr ImU32 kInputColour = IM_COL32(240, 190, 70, 255);
constexpr ImU32 kOutputColour = IM_COL32(90, 170, 250, 255);
constexpr ImU32 kText = IM_COL32(240, 240, 245, 255);
constexpr ImU32 kDimText = IM_COL32(170, 175, 188, 255);
constexpr ImU32 kRemoveFill = IM_COL32(168, 62, 62, 255);

// Screen y counts up from the bottom in the editor's model, down from the top in ImGui.
float Flip(float y) { return ImGui::GetIO().DisplaySize.y - y; }
ImVec2 ToGui(Vector2 p) { return {p.x, Flip(p.y)}; }
Vector2 FromGui(ImVec2 p) { return {p.x, Flip(p.y)}; }

ImTextureID TextureOf(const std::shared_ptr<Texture>& t) {
    unsigned id = t ? ImageCache::Shared().Id(t) : 0;
    return reinterpret_cast<ImTextureID>(static_cast<intptr_t>(id));
}

// A library picture fitted into a square at `tl` (pictures are stored bottom row first).
void Icon(ImDrawList* dl, const std::shared_ptr<Texture>& t, ImVec2 tl, float side) {
    if (ImTextureID id = TextureOf(t))
        dl->AddImage(id, tl, {tl.x + side, tl.y + side}, {0, 1}, {1, 0});
}

// An invisible button over a circle handle; returns whether it was pressed this frame. Its
// centre is recorded as drawn, so lines and the release test use this frame's place.
bool Handle(LogicHandle& h, ImVec2 centre, float r, const std::string& name, ImU32 colour,
            bool lit) {
    ImGui::SetCursorScreenPos({centre.x - r, centre.y - r});
    ImGui::InvisibleButton(("##" + name).c_str(), {2 * r, 2 * r});
    bool pressed = ImGui::IsItemActivated();
    ui::Named(name, pressed);
    h.centre = FromGui(centre);
    h.radius = r;
    ImDrawList* dl = ImGui::GetWindowDrawList();
    if (lit) dl->AddCircleFilled(centre, r * 1.15f, kLineGlow, 20);
    dl->AddCircleFilled(centre, r * 0.75f, lit ? kLineOn : colour, 20);
    dl->AddCircle(centre, r * 0.75f, kBoxEdge, 20, 1.5f);
    return pressed;
}

// A square delete button at the cursor showing a cross (drawn, so it needs no words).
bool CrossButton(const std::string& id, float side) {
    ImVec2 tl = ImGui::GetCursorScreenPos(), br(tl.x + side, tl.y + side);
    bool pressed = ImGui::InvisibleButton(id.c_str(), {side, side});
    ImDrawList* dl = ImGui::GetWindowDrawList();
    ImU32 fill = ImGui::IsItemHovered() ? IM_COL32(206, 84, 84, 255) : kRemoveFill;
    dl->AddRectFilled(tl, br, fill, side * 0.2f);
    float in = side * 0.28f, w = std::max(1.5f, side * 0.12f);
    dl->AddLine({tl.x + in, tl.y + in}, {br.x - in, br.y - in}, kText, w);
    dl->AddLine({tl.x + in, br.y - in}, {br.x - in, tl.y + in}, kText, w);
    return pressed;
}

struct BoxResult {
    bool removed = false;
};

// One box: a title with the part's picture and name (dragging it moves the box), its delete
// cross, inputs down the left, outputs down the right, and a gate's AND/OR choice.
void DrawBox(LogicUI& ui, LogicBoxUI& box, const std::unordered_set<const LogicHandle*>& lit,
             BoxResult& result) {
    ImDrawList* dl = ImGui::GetWindowDrawList();
    const float font = ImGui::GetFontSize();
    const bool gate = box.IsGate();
    std::string id = std::to_string(box.Id());
    std::string title =
        gate ? Tr(box.logicAndOrReference->Type == 1 ? "OR" : "AND") : Tr(box.partName);
    size_t rows = std::max(box.ourInputs.size(), box.ourOutputs.size());
    float titleH = font * 1.8f, rowH = font * 1.7f;
    float width = gate ? font * 9 : font * 18 * LogicUI::kBoxShare;
    float height = titleH + rowH * static_cast<float>(std::max<size_t>(rows, 1)) +
                   (gate ? rowH : 0) + font * 0.4f;
    Vector2 upper = ui.AnchorToScreen(box.Anchor());
    ImVec2 tl = ToGui(upper), br(tl.x + width, tl.y + height);
    box.min = {tl.x, Flip(br.y)};
    box.size = {width, height};
    float round = font * 0.4f;
    dl->AddRectFilled({tl.x + 3, tl.y + 4}, {br.x + 3, br.y + 4}, IM_COL32(0, 0, 0, 110), round);
    dl->AddRectFilled(tl, br, gate ? kGateFill : kBoxFill, round);
    dl->AddRectFilled(tl, {br.x, tl.y + titleH}, gate ? kGateTitleFill : kTitleFill, round,
                      ImDrawFlags_RoundCornersTop);
    dl->AddRect(tl, br, box.Grabbing ? kLineDrawn : kBoxEdge, round, 0, 1.5f);

    // The title moves the box; the cross at its end removes it.
    float cross = titleH * 0.7f;
    float crossRoom = box.deleteShown ? cross + font * 0.4f : 0;
    ImGui::SetCursorScreenPos(tl);
    ImGui::InvisibleButton(("##box" + id).c_str(), {width - crossRoom, titleH});
    if (ImGui::IsItemActivated()) {
        ui.SetGrab(box, true, FromGui(ImGui::GetIO().MousePos));
        ui.ShowDelete(box, true);
    }
    ui::Named("Logic Box " + id, false);
    float textX = tl.x + font * 0.4f;
    if (!gate && box.partIcon) {
        float side = titleH - font * 0.3f;
        Icon(dl, box.partIcon, {textX - font * 0.2f, tl.y + font * 0.15f}, side);
        textX += side;
    }
    dl->PushClipRect(tl, {br.x - crossRoom, tl.y + titleH}, true);
    dl->AddText(ImGui::GetFont(), font, {textX, tl.y + (titleH - font) / 2}, kText, title.c_str());
    dl->PopClipRect();
    if (box.deleteShown) {
        ImGui::SetCursorScreenPos({br.x - cross - font * 0.25f, tl.y + (titleH - cross) / 2});
        if (ui::Named("Logic Remove " + id, CrossButton("##rm" + id, cross))) result.removed = true;
    }

    float r = font * 0.55f;
    float captionSize = font * 0.9f;
    for (size_t i = 0; i < box.ourInputs.size(); ++i) {
        LogicHandle& h = box.ourInputs[i];
        ImVec2 c(tl.x + r * 1.2f, tl.y + titleH + rowH * (static_cast<float>(i) + 0.5f));
        Handle(h, c, r, "Logic Input " + id + " " + std::to_string(i), kInputColour,
               lit.count(&h) > 0);
        std::string caption = gate ? std::to_string(i + 1) : Tr(h.purposeText);
        dl->AddText(ImGui::GetFont(), captionSize, {c.x + r * 1.4f, c.y - captionSize / 2}, kText,
                    caption.c_str());
    }
    for (size_t i = 0; i < box.ourOutputs.size(); ++i) {
        LogicHandle& h = box.ourOutputs[i];
        ImVec2 c(br.x - r * 1.2f, tl.y + titleH + rowH * (static_cast<float>(i) + 0.5f));
        bool on = gate ? box.logicAndOrReference->IsOn : lit.count(&h) > 0;
        if (Handle(h, c, r, "Logic Output " + id + " " + std::to_string(i), kOutputColour, on))
            ui.NewOutputConnection(h);
        std::string caption = gate ? Tr("Output") : Tr(h.purposeText);
        float w = ImGui::GetFont()->CalcTextSizeA(captionSize, 1e9f, 0, caption.c_str()).x;
        dl->AddText(ImGui::GetFont(), captionSize, {c.x - r * 1.4f - w, c.y - captionSize / 2},
                    kText, caption.c_str());
    }
    if (gate) {
        // The gate's kind: two choices side by side under its handles.
        float y = tl.y + titleH + rowH * static_cast<float>(std::max<size_t>(rows, 1));
        float bw = (width - font * 1.2f) / 2;
        int type = box.logicAndOrReference->Type;
        for (int d = 0; d < 2; ++d) {
            const char* word = d == 0 ? "AND" : "OR";
            ImGui::SetCursorScreenPos({tl.x + font * 0.4f + d * (bw + font * 0.4f), y});
            ImGui::PushStyleColor(ImGuiCol_Button, type == d ? IM_COL32(70, 150, 86, 255)
                                                             : IM_COL32(74, 76, 88, 255));
            bool pick = ImGui::Button((Tr(word) + "##" + word + id).c_str(), {bw, rowH * 0.85f});
            ImGui::PopStyleColor();
            if (ui::Named("Logic Gate " + id + " " + word, pick)) ui.SetDropDownValue(box.Id(), d);
        }
    }
}

// A line from output to input, leaving the output rightwards and reaching the input from the
// left: lit and thicker while its signal is on, with an arrow at the input and, when shown, its
// delete button at the middle.
void DrawLine(LogicConnectionUI& line, int n, const LogicConnectionUI*& removed) {
    ImDrawList* dl = ImGui::GetWindowDrawList();
    const float font = ImGui::GetFontSize();
    ImVec2 a = ToGui(line.pointA), b = ToGui(line.pointB);
    bool on = line.On();
    ImU32 colour = on ? kLineOn : kLineOff;
    float thick = std::max(2.f, font * (on ? 0.3f : 0.2f));
    float reach = std::max(std::abs(b.x - a.x) * 0.5f, font * 3);
    // The last stretch runs straight into the arrow, which stops short of the handle.
    float tipBack = font * 0.65f, head = font * 0.6f;
    ImVec2 tip(b.x - tipBack, b.y), end(tip.x - head * 0.8f, b.y);
    ImVec2 c1(a.x + reach, a.y), c2(end.x - reach, end.y);
    if (on) dl->AddBezierCubic(a, c1, c2, end, kLineGlow, thick * 3.2f);
    dl->AddBezierCubic(a, c1, c2, end, colour, thick);
    dl->AddTriangleFilled(tip, {tip.x - head, tip.y - head * 0.6f},
                          {tip.x - head, tip.y + head * 0.6f}, colour);
    if (!line.deleteShown) return;
    float r = font * 0.5f;
    ImVec2 mid((a.x + 3 * c1.x + 3 * c2.x + end.x) / 8, (a.y + 3 * c1.y + 3 * c2.y + end.y) / 8);
    ImGui::SetCursorScreenPos({mid.x - r, mid.y - r});
    ImGui::PushID(n);
    auto& c = *line.connection;
    std::string name = "Logic Line " + std::to_string(c.OutputPartID) + " " +
                       std::to_string(c.OutputID) + " " + std::to_string(c.InputPartID) + " " +
                       std::to_string(c.InputID);
    if (ui::Named(name, CrossButton("##remove", 2 * r))) removed = &line;
    ImGui::PopID();
}

// Faint lines every so often that move and shrink with the content, so a pan or a zoom shows.
void DrawGrid(const LogicUI& ui, ImVec2 a0, ImVec2 as) {
    ImDrawList* dl = ImGui::GetWindowDrawList();
    float step = std::max(8.f, 48.f / ui.viewScale);
    float ox = std::fmod(ui.pan.x, step), oy = std::fmod(-ui.pan.y, step);
    if (ox < 0) ox += step;
    if (oy < 0) oy += step;
    for (float x = a0.x + ox; x < a0.x + as.x; x += step)
        dl->AddLine({x, a0.y}, {x, a0.y + as.y}, kGridLine);
    for (float y = a0.y + oy; y < a0.y + as.y; y += step)
        dl->AddLine({a0.x, y}, {a0.x + as.x, y}, kGridLine);
}

void DrawFinder(LogicUI& ui, float height) {
    const float font = ImGui::GetFontSize();
    ImGui::PushStyleColor(ImGuiCol_ChildBg, IM_COL32(34, 38, 46, 255));
    ImGui::BeginChild("##finder", {font * 19, height}, true);
    ImGui::PopStyleColor();
    ImGui::TextUnformatted(Tr("Parts with inputs or outputs").c_str());
    ImGui::Separator();
    auto parts = ui.FinderParts();
    if (parts.empty()) ImGui::TextDisabled("%s", Tr("No part has inputs or outputs").c_str());
    Part* chosen = nullptr;
    ImDrawList* dl = ImGui::GetWindowDrawList();
    float rowH = font * 3.4f;
    for (Part* p : parts) {
        std::string name = p->partData->PartName.value_or("");
        int pid = p->partData->pid;
        ImGui::PushID(pid);
        bool added = ui.IsPartControlled(*p);
        bool pick = ImGui::Selectable("##row", added, 0, {0, rowH});
        ImVec2 tl = ImGui::GetItemRectMin(), br = ImGui::GetItemRectMax();
        // The whole description under the pointer; the row shows what fits.
        if (ImGui::IsItemHovered() && p->partData->PartDescription)
            ImGui::SetTooltip("%s", Tr(*p->partData->PartDescription).c_str());
        ui::Named("Finder Row " + std::to_string(pid), pick);
        if (ui::Named("Finder Row " + name, pick)) chosen = p;
        float side = rowH - font * 0.4f;
        ImVec2 at(tl.x + font * 0.2f, tl.y + font * 0.2f);
        Icon(dl, LogicUI::PartIcon(*p), at, side);
        float x = at.x + side + font * 0.4f;
        dl->PushClipRect(tl, br, true);
        dl->AddText({x, tl.y + font * 0.1f}, kText, Tr(name).c_str());
        if (p->partData->PartDescription)
            dl->AddText({x, tl.y + font * 1.15f}, kDimText,
                        Tr(*p->partData->PartDescription).c_str());
        std::string counts = Tr("Inputs") + ": " + std::to_string(p->partSwitches.size()) + "   " +
                             Tr("Outputs") + ": " + std::to_string(p->partAntennas.size());
        dl->AddText({x, tl.y + font * 2.2f}, kDimText, counts.c_str());
        // A part already in the editor carries a green mark.
        if (added)
            dl->AddCircleFilled({br.x - font * 0.7f, tl.y + font * 0.7f}, font * 0.3f, kLineOn);
        dl->PopClipRect();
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
    ImGui::SetNextWindowBgAlpha(1);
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
    // A new box gets the room of a part's box and a little more (at zoom 1).
    const float baseFont = ImGui::GetFontSize();
    ui->cellSize = {baseFont * 18, baseFont * 11};
    ImVec2 areaCorner = ImGui::GetCursorScreenPos();

    ImGui::PushStyleColor(ImGuiCol_ChildBg, kAreaFill);
    ImGui::BeginChild("##area", {0, 0}, true,
                      ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoScrollWithMouse |
                          ImGuiWindowFlags_NoMove);
    ImGui::PopStyleColor();
    ImVec2 a0 = ImGui::GetWindowPos(), as = ImGui::GetWindowSize();
    ui->areaMin = {a0.x, Flip(a0.y + as.y)};
    ui->areaSize = {as.x, as.y};
    ui::NamedWindow("Logic Area");
    Vector2 pointer = FromGui(io.MousePos);

    // The wheel's notches are eased in over a few frames about the pointer; a pinch applies as
    // it comes.
    if (ImGui::IsWindowHovered(ImGuiHoveredFlags_ChildWindows |
                               ImGuiHoveredFlags_AllowWhenBlockedByActiveItem)) {
        ui->pendingWheel += io.MouseWheel;
        if (Input::touchCount() >= 2) ui->ZoomAt(0, Input::pinchDelta(), pointer);
    }
    if (ui->pendingWheel != 0) {
        // A third of what is left, at least a notch, so a long turn settles in a few frames.
        float left = std::abs(ui->pendingWheel);
        float step = std::copysign(std::min(left, std::max(left * 0.35f, 1.f)), ui->pendingWheel);
        ui->ZoomAt(step, 0, pointer);
        ui->pendingWheel -= step;
        // Notches past either end are dropped, so turning back acts at once.
        if ((ui->viewScale <= LogicUI::kMinScale && ui->pendingWheel > 0) ||
            (ui->viewScale >= LogicUI::kMaxScale && ui->pendingWheel < 0))
            ui->pendingWheel = 0;
    }
    // The content shrinks with the zoom, text and buttons included.
    ImGui::SetWindowFontScale(1 / ui->viewScale);

    // What is on: lines carrying an on signal light the handles at their ends.
    std::unordered_set<const LogicHandle*> lit;
    for (auto& line : ui->logicConnectionsList)
        if (line.On()) {
            lit.insert(line.output);
            lit.insert(line.input);
        }

    // Boxes are given the pointer first and drawn on top; lines lie under them; the empty
    // background takes the pointer only where nothing else is.
    ImDrawList* dl = ImGui::GetWindowDrawList();
    dl->ChannelsSplit(2);
    dl->ChannelsSetCurrent(1);
    const LogicBoxUI* removeBox = nullptr;
    for (auto* list : {&ui->logicAndOrList, &ui->logicPartsList})
        for (auto& box : *list) {
            BoxResult d;
            ImGui::PushID(&box);
            DrawBox(*ui, box, lit, d);
            ImGui::PopID();
            if (d.removed) removeBox = &box;
        }
    if (ui->connecting) {
        ui->connectingEnd = pointer;
        dl->AddLine(ToGui(ui->connecting->centre), io.MousePos, kLineDrawn,
                    std::max(2.f, ImGui::GetFontSize() * 0.25f));
    }
    dl->ChannelsSetCurrent(0);
    DrawGrid(*ui, a0, as);
    int n = 0;
    const LogicConnectionUI* removeLine = nullptr;
    for (auto& line : ui->logicConnectionsList) {
        if (line.output) line.pointA = line.output->centre;
        if (line.input) line.pointB = line.input->centre;
        if (line.output && line.input) DrawLine(line, ++n, removeLine);
    }
    dl->ChannelsMerge();
    ImGui::SetCursorScreenPos(a0);
    ImGui::InvisibleButton("##background", as);
    // The press itself only hides the delete buttons: the pointer may have jumped there.
    if (ImGui::IsItemActivated())
        ui->HideDeletes();
    else if (ImGui::IsItemActive() && !ui->connecting)
        ui->pan = {ui->pan.x + io.MouseDelta.x, ui->pan.y - io.MouseDelta.y};
    ImGui::EndChild();
    // The finder lies over the left of the area, so the area and its boxes stay put.
    if (ui->finderShown) {
        ImGui::SetCursorScreenPos({areaCorner.x + 4, areaCorner.y + 4});
        DrawFinder(*ui, as.y - 8);
    }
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
