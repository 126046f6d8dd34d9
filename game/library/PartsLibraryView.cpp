/*
 * Draws two ImGui windows per frame from state held elsewhere: the library panel from PartsLibrary
 * and the details box from PartDetailsUI. Nothing is kept here between frames; both singletons are
 * read afresh, and a window is skipped when its owner is null or its sliding window is not shown.
 * Presses are noted while drawing and passed on after the window has ended, except for Back, which
 * can act at once because the grid is drawn after it.
 */
#include "game/library/PartsLibraryView.h"

#include <imgui.h>

#include <string>

#include "engine/render/Texture.h"
#include "engine/scene/Object.h"
#include "engine/ui/Controls.h"
#include "engine/ui/ImageCache.h"
#include "game/library/PartDetailsUI.h"
#include "game/library/PartsLibrary.h"
#include "game/shell/PhraseCollector.h"
#include "game/shell/SlidingWindow.h"

namespace bw {

namespace {

std::string Tr(const std::string& english) { return PhraseCollector::Localize(english); }

}  // namespace

void PartsLibraryView::OnGUI() {
    DrawLibrary();
    DrawDetails();
}

void PartsLibraryView::DrawLibrary() {
    PartsLibrary* lib = PartsLibrary::instance;
    if (!lib || !lib->slidingWindow || !lib->slidingWindow->shown()) return;
    float width = lib->contentWidth + 16;
    ImGui::SetNextWindowPos({130, 70}, ImGuiCond_Always);
    ImGui::SetNextWindowSize({width, 460}, ImGuiCond_Always);
    std::string title = lib->displayedCatagory.empty() ? Tr("Parts") : Tr(lib->displayedCatagory);
    // The text after ### alone makes the window's id, so ImGui sees one and the same window when
    // the title changes with the category or the language.
    ImGui::Begin((title + "###PartsLibrary").c_str(), nullptr,
                 ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoCollapse);
    ui::NamedWindow("Parts Library");
    if (lib->upDirShown) {
        if (ui::Named("Parts Back", ImGui::Button(Tr("Back").c_str()))) lib->UpDir();
        ImGui::SameLine();
    }
    bool close = ui::Named("Parts Close", ImGui::Button(Tr("Close").c_str()));
    ImGui::Separator();
    ImGui::BeginChild("content", {0, 0});
    // With the default sizes (560 - 16) / (96 + 8) = 5.2 gives 5 columns, so buttons 5, 10 and so
    // on start a new row. The result is at least 1, which the modulo below needs.
    int columns = PartsLibrary::Columns(lib->contentWidth, lib->leftInset, lib->rightInset,
                                        lib->cellWidth, lib->spacingX);
    // The button list is rebuilt by a click: act after drawing it.
    std::shared_ptr<PartButton> clicked, info;
    int i = 0;
    for (auto& b : lib->buttonList) {
        if (i % columns != 0) ImGui::SameLine(0, lib->spacingX);
        ImGui::BeginGroup();
        // The index keeps the ids apart, since the cells reuse the labels "##icon" and "i".
        ImGui::PushID(i);
        std::string name = (b->part ? "Part " : "Category ") + b->buttonText;
        ImVec2 cell{lib->cellWidth, lib->cellWidth - 8};
        bool pressed;
        // An id of 0 means there is no texture to draw, and the cell falls back to a blank button
        // with the caption below it.
        if (unsigned tex = b->iconShown ? ImageCache::Shared().Id(b->icon) : 0) {
            // Icons are stored bottom row first: flip them for the screen.
            pressed = ImGui::ImageButton(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(tex)),
                                         {cell.x - 8, cell.y - 8}, {0, 1}, {1, 0});
        } else {
            pressed = ImGui::Button("##icon", cell);
        }
        if (ui::Named(name, pressed)) clicked = b;
        std::string caption = Tr(b->buttonText);
        ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + lib->cellWidth);
        ImGui::TextUnformatted(caption.c_str());
        ImGui::PopTextWrapPos();
        if (b->part && ui::Named("Info " + b->buttonText, ImGui::SmallButton("i"))) info = b;
        ImGui::PopID();
        ImGui::EndGroup();
        ++i;
    }
    ImGui::EndChild();
    ImGui::End();
    // The shared pointer keeps the button alive even when Click replaces the list that held it.
    if (clicked) clicked->Click();
    if (info) info->InfoClick();
    if (close) lib->slidingWindow->SlideOut();
}

void PartsLibraryView::DrawDetails() {
    PartDetailsUI* d = PartDetailsUI::instance;
    if (!d || !d->slidingWindow || !d->slidingWindow->shown()) return;
    ImGui::SetNextWindowPos(
        {ImGui::GetIO().DisplaySize.x * 0.5f, ImGui::GetIO().DisplaySize.y * 0.5f},
        ImGuiCond_Always, {0.5f, 0.5f});
    ImGui::SetNextWindowSize({320, 0}, ImGuiCond_Always);
    ImGui::Begin((Tr(d->titleText) + "###PartDetails").c_str(), nullptr,
                 ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoCollapse);
    ui::NamedWindow("Part Details");
    if (unsigned tex = ImageCache::Shared().Id(d->screenShotImg))
        ImGui::Image(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(tex)), {128, 128}, {0, 1},
                     {1, 0});
    // Goes through "%s" so that a percent sign in the description is printed and not read as a
    // format.
    ImGui::TextWrapped("%s", Tr(d->descriptionText).c_str());
    bool add = ui::Named("Details Add", ImGui::Button(Tr("Add").c_str()));
    ImGui::SameLine();
    bool close = ui::Named("Details Close", ImGui::Button(Tr("Close").c_str()));
    ImGui::End();
    if (add)
        d->AddPart();
    else if (close)
        d->Close();
}

}  // namespace bw
