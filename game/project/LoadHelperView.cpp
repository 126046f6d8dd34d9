/*
 * Draws the load panel in immediate mode from the state LoadHelper holds, and sends button presses
 * back to it. Each frame it sweeps the picture cache, lays out the live rows with thumbnail, texts
 * and buttons, and settles the scroll offset with the panel. A press is stored as a callback and
 * run once the window has ended, since it may change the rows being drawn.
 */
#include "game/project/LoadHelperView.h"

#include <imgui.h>

#include <functional>
#include <string>

#include "engine/render/Texture.h"
#include "engine/scene/Object.h"
#include "engine/ui/Controls.h"
#include "engine/ui/ImageCache.h"
#include "game/project/LoadFileRowUI.h"
#include "game/project/LoadHelper.h"
#include "game/shell/PhraseCollector.h"
#include "game/shell/SlidingWindow.h"

namespace bw {

namespace {

std::string Tr(const std::string& english) { return PhraseCollector::Localize(english); }

bool Active(const Ref<Object>& o) { return o && o->activeSelf(); }

}  // namespace

// A last sweep, as no later OnGUI call will make one.
void LoadHelperView::OnDestroy() { ImageCache::Shared().ReleaseUnused(); }

// The sweep comes before the early return, so pictures are released even while the panel is
// hidden.
void LoadHelperView::OnGUI() {
    // Pictures of rows that went away (a refreshed list) are freed.
    ImageCache::Shared().ReleaseUnused();
    LoadHelper* h = LoadHelper::instance;
    if (!h || !h->slidingWindow || !h->slidingWindow->shown()) return;
    const ImGuiIO& io = ImGui::GetIO();
    float font = ImGui::GetFontSize();
    // The pivot {1, 0.5} pins the middle of the window's right edge, 10 pixels in from the
    // display's edge.
    ImGui::SetNextWindowPos({io.DisplaySize.x - 10, io.DisplaySize.y * 0.5f}, ImGuiCond_Always,
                            {1, 0.5f});
    ImGui::SetNextWindowSize({font * 28, io.DisplaySize.y * 0.8f}, ImGuiCond_Always);
    // ImGui takes the window's identity from the part after "###", so a translated title still
    // names the same window.
    ImGui::Begin((Tr("Load Project") + "###LoadPanel").c_str(), nullptr,
                 ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoCollapse |
                     ImGuiWindowFlags_NoSavedSettings);
    ui::NamedWindow("Load Panel");
    bool close = ui::Named("Load Panel Close", ImGui::Button(Tr("Close").c_str()));
    ImGui::Separator();

    // Presses are acted on after the list is drawn: loading closes the panel, deleting rebuilds it.
    std::function<void()> action;
    ImGui::BeginChild("rows", {0, 0});
    // The panel moves the list only when it set a new offset (the top, after a rebuild).
    bool moved = h->scroll != shownScroll_;
    // Suppose the player scrolled to 300, so both offsets are 300. A rebuild sets the panel's to
    // 0, the two differ, and the list jumps to the top. On the next frame they agree and the
    // player's scrolling is read back again.
    if (moved) ImGui::SetScrollY(h->scroll);
    std::vector<LoadFileRowUI*> rows = h->liveRows();
    if (rows.empty() && !h->building()) ImGui::TextDisabled("%s", Tr("No saved projects").c_str());
    const float thumbH = font * 4, thumbW = thumbH * 4 / 3;
    for (size_t i = 0; i < rows.size(); ++i) {
        LoadFileRowUI* r = rows[i];
        // The callbacks hold this reference and not the raw pointer, so a press on a row that has
        // since gone does nothing.
        Ref<LoadFileRowUI> ref = r;
        // The button labels repeat from row to row; the index keeps their ImGui ids apart.
        ImGui::PushID(static_cast<int>(i));
        ImGui::BeginGroup();
        // The picture keeps its shape inside the thumbnail box; no picture leaves the box empty.
        ImVec2 at = ImGui::GetCursorScreenPos();
        // Reserves the box in the layout; the draw list calls below paint over it without moving
        // the cursor.
        ImGui::Dummy({thumbW, thumbH});
        ImDrawList* draw = ImGui::GetWindowDrawList();
        draw->AddRectFilled(at, {at.x + thumbW, at.y + thumbH}, IM_COL32(40, 44, 52, 255));
        if (unsigned tex = ImageCache::Shared().Id(r->previewImage)) {
            // Fits to the width first, then to the height if that is too tall. With a font of 15
            // the box is 80 by 60: a square picture would be 80 high, so it becomes 60 by 60 and
            // is centred with 10 left on either side.
            float w = thumbW, hgt = thumbW * r->previewImage->height() / r->previewImage->width();
            if (hgt > thumbH) {
                hgt = thumbH;
                w = thumbH * r->previewImage->width() / r->previewImage->height();
            }
            ImVec2 a{at.x + (thumbW - w) / 2, at.y + (thumbH - hgt) / 2};
            // Pictures are stored bottom row first: flip them for the screen.
            draw->AddImage(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(tex)), a,
                           {a.x + w, a.y + hgt}, {0, 1}, {1, 0});
        }
        ImGui::SameLine();
        ImGui::BeginGroup();
        ImGui::TextUnformatted(r->fileNameText.c_str());
        ImGui::TextDisabled("%s", r->lastUpdateText.c_str());
        if (!r->openable()) {
            ImGui::SameLine();
            ImGui::TextColored({0.95f, 0.45f, 0.3f, 1}, "%s", Tr("Cannot be opened").c_str());
        }
        if (ui::Named("Row Load " + r->fileName, ImGui::SmallButton(Tr("Load").c_str())))
            action = [ref] {
                if (ref) ref->Load();
            };
        ImGui::SameLine();
        if (ui::Named("Row Delete " + r->fileName, ImGui::SmallButton(Tr("Delete").c_str())))
            action = [ref] {
                if (ref) ref->Delete();
            };
        // Setup shows the share button for project id 0 and the shared mark for ids above 0, so
        // the two do not compete.
        if (Active(r->shareObj)) {
            ImGui::SameLine();
            if (ui::Named("Row Share " + r->fileName, ImGui::SmallButton(Tr("Share").c_str())))
                action = [ref] {
                    if (ref) ref->ShareOptions();
                };
        } else if (Active(r->alreadySharedObj)) {
            ImGui::SameLine();
            ImGui::TextDisabled("%s", Tr("Shared").c_str());
        }
        ImGui::EndGroup();
        ImGui::EndGroup();
        // EndGroup makes the whole group ImGui's last item, so this call follows it directly.
        ui::Named("Row " + r->fileName, false);
        ImGui::Separator();
        ImGui::PopID();
    }
    // A new offset takes effect when the list is next laid out.
    if (moved)
        shownScroll_ = h->scroll;
    else
        h->scroll = shownScroll_ = ImGui::GetScrollY();
    ImGui::EndChild();
    ImGui::End();
    // A row's action takes precedence over closing.
    if (action)
        action();
    else if (close)
        h->Close();
}

}  // namespace bw
