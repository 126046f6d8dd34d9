#include "game/shell/ControlView.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/scene/Object.h"
#include "engine/ui/Controls.h"
#include "game/shell/ActionButton.h"
#include "game/shell/ControlRow.h"
#include "game/shell/PhraseCollector.h"
#include "game/shell/RadioButton.h"
#include "game/shell/RadioButtons.h"
#include "game/shell/SlidingWindowView.h"
#include "game/shell/TextLabel.h"
#include "game/shell/ToggleButton.h"
#include "game/shell/UIButton.h"

namespace bw {

namespace {

// Finger-sized buttons, as on a phone; they follow the interface scale through the font size.
// In a column they share one width so the panel reads as a list.
bool gColumn = false;

ImVec2 ButtonSize(const std::string& caption) {
    float h = ImGui::GetFontSize() * 2.4f;
    float w = ImGui::CalcTextSize(caption.c_str()).x + ImGui::GetFontSize() * 1.6f;
    float least = gColumn ? ImGui::GetFontSize() * 9.f : h * 1.6f;
    // Whole pixels: a window that hangs from the right edge would otherwise shift its buttons
    // by fractions whenever one of them comes or goes.
    return {std::ceil(w < least ? least : w), std::ceil(h)};
}

// Visible caption, and an ImGui id that stays the same in every language.
std::string Label(const std::string& caption, const Object& o) {
    return caption + "##" + o.name + std::to_string(reinterpret_cast<uintptr_t>(&o));
}

bool IsControl(const Object& o) {
    return o.GetComponent<TextLabel>() || o.GetComponent<UIButton>() ||
           o.GetComponent<ToggleButton>() || o.GetComponent<RadioButton>() ||
           o.GetComponent<ActionButton>();
}

bool OwnWindow(const Object& o) { return o.GetComponent<SlidingWindowView>() != nullptr; }

// Off for the frame in which a window first lays itself out, before it is in its place.
bool gNaming = true;

// Rows to draw beside the window being drawn, with the top of the control before each.
struct Beside {
    Object* row;
    float top;
};
std::vector<Beside> gBeside;

bool Named(const std::string& name, bool result) {
    return gNaming ? ui::Named(name, result) : result;
}

// A picture over the caption: a taller, wider button with the caption at its foot. Pushes the
// caption's alignment, which `DrawPicture` pops after the button.
void PicturedSize(ImVec2& size, float font) {
    size.x = std::max(size.x, std::ceil(font * 8.f));
    size.y = std::ceil(size.y + font * 4.f);
    ImGui::PushStyleVar(ImGuiStyleVar_ButtonTextAlign, ImVec2(0.5f, 0.94f));
}

void DrawPicture(const std::function<void(float, float, float, float)>& picture, float font) {
    ImGui::PopStyleVar();
    const ImVec2 lo = ImGui::GetItemRectMin(), hi = ImGui::GetItemRectMax();
    const float pad = font * 0.3f;
    picture(lo.x + pad, lo.y + pad, hi.x - pad, hi.y - font * 1.6f);
}

// Room at a drop-down button's right end for its arrow, in font heights.
constexpr float kArrowRoom = 1.6f;

// Makes room for the arrow beside the caption (a button already wider than both keeps its width,
// so it still lines up with its neighbours) and centres the caption in what the arrow leaves.
// Pushes the caption's alignment, which `DrawArrow` pops after the button.
void ArrowedSize(ImVec2& size, const std::string& caption, float font) {
    const float room = std::ceil(font * kArrowRoom);
    const float text = ImGui::CalcTextSize(caption.c_str(), nullptr, true).x;
    size.x = std::max(size.x, std::ceil(text + font * 1.6f + room));
    const float pad = ImGui::GetStyle().FramePadding.x;
    const float free = size.x - 2 * pad - text;
    const float align = free > 0 ? ((size.x - room - text) * 0.5f - pad) / free : 0;
    ImGui::PushStyleVar(ImGuiStyleVar_ButtonTextAlign, ImVec2(std::clamp(align, 0.f, 1.f), 0.5f));
}

// A filled triangle in the caption's colour, drawn by the interface itself so it shows whatever
// the font holds.
void DrawArrow(UIButton::Arrow arrow, float font) {
    ImGui::PopStyleVar();
    const ImVec2 lo = ImGui::GetItemRectMin(), hi = ImGui::GetItemRectMax();
    const float half = font * 0.3f, rise = font * 0.17f;
    const ImVec2 c{std::round(hi.x - font * kArrowRoom * 0.55f), std::round((lo.y + hi.y) * 0.5f)};
    const ImU32 colour = ImGui::GetColorU32(ImGuiCol_Text);
    ImDrawList* dl = ImGui::GetWindowDrawList();
    // Clockwise on screen, as the filled shapes of the interface want them.
    if (arrow == UIButton::Arrow::Up)
        dl->AddTriangleFilled({c.x, c.y - rise}, {c.x + half, c.y + rise}, {c.x - half, c.y + rise},
                              colour);
    else
        dl->AddTriangleFilled({c.x - half, c.y - rise}, {c.x + half, c.y - rise}, {c.x, c.y + rise},
                              colour);
}

bool DrawOne(Object& o) {
    if (auto* b = o.GetComponent<UIButton>()) {
        std::string caption = PhraseCollector::Localize(b->text);
        ImVec2 size = ButtonSize(caption);
        size.x = std::max(size.x, std::ceil(b->leastWidth * ImGui::GetFontSize()));
        const float font = ImGui::GetFontSize();
        const UIButton::Arrow arrow = b->arrow ? b->arrow() : UIButton::Arrow::None;
        // A picture has the caption's place to itself: an arrow goes on a plain button only.
        const bool arrowed = arrow != UIButton::Arrow::None && !b->picture;
        if (b->picture) PicturedSize(size, font);
        if (arrowed) ArrowedSize(size, caption, font);
        bool pressed = Named(o.name, ImGui::Button(Label(caption, o).c_str(), size));
        if (b->picture) DrawPicture(b->picture, font);
        if (arrowed) DrawArrow(arrow, font);
        if (!b->tooltip.empty() && ImGui::IsItemHovered())
            ImGui::SetTooltip("%s", PhraseCollector::Localize(b->tooltip).c_str());
        if (pressed) b->Click();
        return true;
    }
    if (auto* r = o.GetComponent<RadioButton>()) {
        std::string caption = PhraseCollector::Localize(r->buttonText);
        bool chosen = r->radioButtons && r->buttonImage == r->radioButtons->colorSelected;
        if (chosen) {
            const Color& c = r->buttonImage;
            ImGui::PushStyleColor(ImGuiCol_Button, ImVec4(c.r, c.g, c.b, c.a));
        }
        ImVec2 size = ButtonSize(caption);
        if (size.x < r->size.x) size.x = r->size.x;
        const float font = ImGui::GetFontSize();
        if (r->picture) PicturedSize(size, font);
        bool pressed = Named(o.name, ImGui::Button(Label(caption, o).c_str(), size));
        if (r->picture) DrawPicture(r->picture, font);
        if (!r->tooltip.empty() && ImGui::IsItemHovered())
            ImGui::SetTooltip("%s", PhraseCollector::Localize(r->tooltip).c_str());
        if (chosen) ImGui::PopStyleColor();
        if (pressed) r->ClickButton();
        return true;
    }
    if (auto* t = o.GetComponent<ToggleButton>()) {
        bool on = t->Enabled;
        std::string caption = PhraseCollector::Localize(t->text);
        if (Named(o.name, ImGui::Checkbox(Label(caption, o).c_str(), &on))) t->Toggle();
        return true;
    }
    if (auto* a = o.GetComponent<ActionButton>()) {
        std::string caption = PhraseCollector::Localize(a->buttonText);
        if (Named(o.name, ImGui::Button(Label(caption, o).c_str(), ButtonSize(caption))))
            a->DoAction();
        return true;
    }
    if (auto* l = o.GetComponent<TextLabel>()) {
        if (l->wrap) ImGui::PushTextWrapPos(ImGui::GetFontSize() * 24.f);
        ImGui::TextUnformatted(l->text.c_str());
        if (l->wrap) ImGui::PopTextWrapPos();
        Named(o.name, false);
        return true;
    }
    return false;
}

}  // namespace

bool HasVisibleControls(const Object& parent) {
    for (const Object* c : parent.children()) {
        if (!c->activeSelf() || c->destroyPending() || OwnWindow(*c)) continue;
        if (IsControl(*c) || HasVisibleControls(*c)) return true;
    }
    return false;
}

void DrawRowsBeside(float windowRight, float alpha) {
    std::vector<Beside> rows;
    rows.swap(gBeside);
    bool naming = gNaming;
    for (const Beside& b : rows) {
        ImGui::SetNextWindowPos({windowRight + 4, b.top - ImGui::GetStyle().WindowPadding.y});
        ImGui::SetNextWindowBgAlpha(0.85f);
        ImGui::PushStyleVar(ImGuiStyleVar_Alpha, alpha);
        ImGuiWindowFlags flags = ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoMove |
                                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings |
                                 ImGuiWindowFlags_NoFocusOnAppearing;
        if (ImGui::Begin(("###" + b.row->name).c_str(), nullptr, flags)) {
            bool placed = naming && !ImGui::IsWindowAppearing();
            if (placed) ui::NamedWindow(b.row->name);
            DrawControls(*b.row, true, placed);
        }
        ImGui::End();
        ImGui::PopStyleVar();
    }
    gNaming = naming;
}

bool DrawControls(Object& parent, bool horizontal, bool registerRects) {
    gNaming = registerRects;
    bool any = false;
    // A copy: a press may add or remove controls.
    std::vector<Object*> children = parent.children();
    for (Object* c : children) {
        if (!c->activeSelf() || c->destroyPending() || OwnWindow(*c)) continue;
        if (IsControl(*c)) {
            if (any && horizontal) ImGui::SameLine();
            gColumn = !horizontal;
            DrawOne(*c);
            any = true;
        } else if (HasVisibleControls(*c)) {
            auto* row = c->GetComponent<ControlRow>();
            if (row && row->besidePrevious && any) {
                gBeside.push_back({c, ImGui::GetItemRectMin().y});
                continue;
            }
            if (any && horizontal) ImGui::SameLine();
            // A container lays out its own children the way its window does.
            ImGui::BeginGroup();
            DrawControls(*c, horizontal || row != nullptr, registerRects);
            ImGui::EndGroup();
            any = true;
        }
    }
    return any;
}

}  // namespace bw
