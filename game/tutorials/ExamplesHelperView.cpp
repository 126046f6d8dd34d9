/*
 * Draws the examples window with ImGui from the state that ExamplesHelperUI and SlidingWindow hold
 * on the same object. While the window is shown, each pass places it by the slide offset, then
 * draws a picture box, a button and a description per example. The buttons are scene objects found
 * by name; a press is only noted while drawing, and its Click runs after the window has ended.
 */
#include "game/tutorials/ExamplesHelperView.h"

#include <imgui.h>

#include <algorithm>
#include <cstdint>

#include "engine/render/Texture.h"
#include "engine/scene/Object.h"
#include "engine/ui/Controls.h"
#include "engine/ui/ImageCache.h"
#include "game/shell/PhraseCollector.h"
#include "game/shell/SlidingWindow.h"
#include "game/shell/TextLabel.h"
#include "game/shell/UIButton.h"
#include "game/tutorials/ExamplesHelperUI.h"

namespace bw {

namespace {

std::string Tr(const std::string& s) { return PhraseCollector::Localize(s); }

// A press acts after the window is drawn: loading closes it.
void Button(Object* o, UIButton*& pressed) {
    auto* b = o && o->activeSelf() ? o->GetComponent<UIButton>() : nullptr;
    if (!b) return;
    // The object name behind ## stays out of sight but enters the ImGui id, which keeps buttons
    // with equal text apart.
    if (ui::Named(o->name, ImGui::Button((Tr(b->text) + "##" + o->name).c_str(),
                                         {ImGui::GetFontSize() * 12, 0})))
        pressed = b;
}

}  // namespace

void ExamplesHelperView::OnGUI() {
    auto* h = object()->GetComponent<ExamplesHelperUI>();
    auto* w = object()->GetComponent<SlidingWindow>();
    if (!h || !w || !w->shown()) return;
    const ImGuiIO& io = ImGui::GetIO();
    const float font = ImGui::GetFontSize();
    // Zero at the end position; any distance from it shifts the window sideways by as much. On a
    // display 1280 wide the right edge rests at 1270, and an offset of 300 puts it at 1570, past
    // the screen edge.
    float slide = object()->transform.localPosition().x - w->endPosition.x;
    ImGui::SetNextWindowPos({io.DisplaySize.x - 10 + slide, io.DisplaySize.y * 0.5f},
                            ImGuiCond_Always, {1, 0.5f});
    ImGui::SetNextWindowSize({font * 30, io.DisplaySize.y - 20});
    ImGui::SetNextWindowBgAlpha(0.9f);
    UIButton* pressed = nullptr;
    // With ### the id ignores the translated title, so ImGui sees the same window in every
    // language.
    if (ImGui::Begin((Tr("Examples") + "###Examples Window").c_str(), nullptr,
                     ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
                         ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings |
                         ImGuiWindowFlags_NoFocusOnAppearing)) {
        if (!ImGui::IsWindowAppearing()) ui::NamedWindow("Examples Window");
        Button(object()->FindChild("Close Examples Button"), pressed);
        ImGui::Separator();
        ImGui::BeginChild("examples", {0, 0});
        const float thumbH = font * 4.5f, thumbW = thumbH * 16 / 9;
        for (size_t i = 0; i < h->Examples.size(); ++i) {
            const ExampleReference& e = h->Examples[i];
            ImGui::PushID(static_cast<int>(i));
            // Taken before Dummy, which reserves the space and moves the cursor on; the draw list
            // paints at screen positions without reserving any.
            ImVec2 at = ImGui::GetCursorScreenPos();
            ImGui::Dummy({thumbW, thumbH});
            ImDrawList* draw = ImGui::GetWindowDrawList();
            draw->AddRectFilled(at, {at.x + thumbW, at.y + thumbH}, IM_COL32(40, 44, 52, 255));
            const auto& pic = h->picture(i);
            if (unsigned tex = ImageCache::Shared().Id(pic)) {
                // Fits the width first, then the height: in a 128 by 72 box a square picture would
                // come out 128 high, so it becomes 72 by 72 and starts 28 in from the left.
                float pw = thumbW, ph = thumbW * pic->height() / std::max(pic->width(), 1);
                if (ph > thumbH) {
                    ph = thumbH;
                    pw = thumbH * pic->width() / std::max(pic->height(), 1);
                }
                ImVec2 a{at.x + (thumbW - pw) / 2, at.y + (thumbH - ph) / 2};
                // Pictures are stored bottom row first: flipped for the screen.
                draw->AddImage(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(tex)), a,
                               {a.x + pw, a.y + ph}, {0, 1}, {1, 0});
            }
            ImGui::SameLine();
            ImGui::BeginGroup();
            Object* row = h->ourRect ? h->ourRect->FindChild("Example Row " + e.FileName) : nullptr;
            Button(row ? row->FindChild("Example " + e.FileName) : nullptr, pressed);
            ImGui::PushTextWrapPos(0);
            ImGui::TextUnformatted(Tr(e.ExampleDescription).c_str());
            ImGui::PopTextWrapPos();
            ImGui::EndGroup();
            ImGui::Separator();
            ImGui::PopID();
        }
        ImGui::EndChild();
    }
    // ImGui needs End after Begin even when Begin returned false, so it stands outside the block,
    // while EndChild pairs with the BeginChild inside.
    ImGui::End();
    if (pressed) pressed->Click();
}

}  // namespace bw
