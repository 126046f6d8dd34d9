/*
 * Draws the online messages as one see-through window at the bottom centre of the screen: report
 * rows first, then a bar for each transfer with a known size, then the game-loading bar. Rows come
 * from ErrorsUI, transfers and loading state from ServerHandler. Both are looked up afresh on each
 * call, and either may be absent. Nothing is kept between calls, so row order, numbering and slide
 * positions follow from those two objects alone.
 */
#include "game/online/client/ErrorsUIView.h"

#include <imgui.h>

#include <string>

#include "engine/ui/Controls.h"
#include "game/online/client/ErrorsUI.h"
#include "game/online/client/ServerHandler.h"
#include "game/shell/PhraseCollector.h"

namespace bw {

namespace {

ImU32 RowColour(ReportKind k, float alpha) {
    // The background stops at 230 of 255, so even a fully shown row lets a little of the scene
    // through.
    int a = static_cast<int>(alpha * 230);
    switch (k) {
        case ReportKind::Error:
            return IM_COL32(150, 30, 30, a);
        case ReportKind::Warning:
            return IM_COL32(150, 105, 20, a);
        default:
            return IM_COL32(35, 115, 55, a);
    }
}

const char* RowName(ReportKind k) {
    switch (k) {
        case ReportKind::Error:
            return "Error Row";
        case ReportKind::Warning:
            return "Warning Row";
        default:
            return "Feedback Row";
    }
}

}  // namespace

void ErrorsUIView::OnGUI() {
    ErrorsUI* ui = ErrorsUI::instance;
    auto* server = ServerHandler::instance;
    std::vector<ErrorTypeRow*> rows = ui ? ui->Shown() : std::vector<ErrorTypeRow*>{};
    std::vector<ServerHandler::Transfer> transfers;
    // Transfers with neither total set have no fraction to show and get no row.
    if (server)
        for (auto& t : server->Transfers())
            if (t.toSend > 0 || t.toReceive > 0) transfers.push_back(t);
    bool loading = server && server->loadingGameShown;
    if (rows.empty() && transfers.empty() && !loading) return;

    const ImGuiIO& io = ImGui::GetIO();
    // The pivot {0.5, 1} pins the window's bottom edge 90 pixels above the screen's, so the
    // auto-sized window grows upwards as rows are added.
    ImGui::SetNextWindowPos({io.DisplaySize.x * 0.5f, io.DisplaySize.y - 90}, ImGuiCond_Always,
                            {0.5f, 1});
    ImGui::SetNextWindowBgAlpha(0);
    ImGui::Begin("###Messages Panel", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize |
                     ImGuiWindowFlags_NoInputs | ImGuiWindowFlags_NoFocusOnAppearing |
                     ImGuiWindowFlags_NoNav | ImGuiWindowFlags_NoSavedSettings);
    ui::NamedWindow("Messages Panel");
    float width = ImGui::GetFontSize() * 24;
    int n = 0;
    for (ErrorTypeRow* r : rows) {
        float shown = r->Shown();
        std::string text = r->ShownText();
        // Must use the same wrap width as the drawing below, or the box would not fit its text: 8
        // pixels of padding on each side make the 16.
        ImVec2 size = ImGui::CalcTextSize(text.c_str(), nullptr, false, width - 16);
        ImVec2 p = ImGui::GetCursorScreenPos();
        // Sliding out: the row moves down and fades.
        float drop = (1 - shown) * 24;
        ImDrawList* dl = ImGui::GetWindowDrawList();
        // With `shown` at 0.25 the box sits 18 pixels lower and its alpha is 57.
        dl->AddRectFilled({p.x, p.y + drop}, {p.x + width, p.y + drop + size.y + 12},
                          RowColour(r->kind, shown), 6);
        ImGui::SetCursorScreenPos({p.x + 8, p.y + drop + 6});
        ImGui::PushStyleColor(ImGuiCol_Text,
                              IM_COL32(255, 255, 255, static_cast<int>(shown * 255)));
        // The wrap position is window-local, hence the local cursor and not `p.x`.
        ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + width - 16);
        ImGui::TextUnformatted(text.c_str());
        ImGui::PopTextWrapPos();
        ImGui::PopStyleColor();
        ui::Named(std::string(RowName(r->kind)) + " " + std::to_string(++n), false);
        // The next row is placed from `p`, without the drop, so a sliding row does not push the
        // others about. The step is the box's 12 pixels of padding plus a gap of 6. The empty item
        // makes the window's size take in the moved cursor.
        ImGui::SetCursorScreenPos({p.x, p.y + size.y + 18});
        ImGui::Dummy({width, 0});
    }
    for (const auto& t : transfers) {
        // A transfer shows as an upload until all is sent, then as a download. 50 of 200 sent
        // gives 0.25; with everything sent and `toReceive` still 0 the bar stands at 0.
        bool up = t.toSend > 0 && t.sent < t.toSend;
        float f = up ? static_cast<float>(t.sent) / static_cast<float>(t.toSend)
                  : t.toReceive > 0
                      ? static_cast<float>(t.received) / static_cast<float>(t.toReceive)
                      : 0.0f;
        std::string label = PhraseCollector::Localize(up ? "Uploading" : "Downloading");
        ImGui::ProgressBar(f, {width, 0}, label.c_str());
        ui::Named("Transfer Row", false);
    }
    if (loading) {
        ImGui::ProgressBar(server->loadProgress, {width, 0},
                           PhraseCollector::Localize("Loading...").c_str());
        ui::Named("Loading Game Row", false);
    }
    ImGui::End();
}

}  // namespace bw
