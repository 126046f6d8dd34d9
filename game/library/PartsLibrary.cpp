/*
 * Holds the library's templates, its folders and the current page of buttons, and starts the
 * placing of a chosen part. Awake claims the single instance and fills the lists from the
 * catalogue. Each SetDisplay discards the old buttons, makes new ones for the offered entries,
 * recomputes the grid and then announces the page. Button clicks come back as AddPart, ShowDetails
 * or another SetDisplay.
 */
#include "game/library/PartsLibrary.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "game/core/EventManager.h"
#include "game/core/Part.h"
#include "game/core/PartKindRegistry.h"
#include "game/core/PrefabController.h"
#include "game/core/WorldController.h"
#include "game/library/PartCatalogue.h"
#include "game/library/PartDetailsUI.h"
#include "game/library/PartTemplates.h"
#include "game/shell/MessagePanel.h"
#include "game/shell/SlidingWindow.h"

namespace bw {

PartsLibrary* PartsLibrary::instance = nullptr;

void PartsLibrary::Awake() {
    if (instance && instance != this) {
        scene()->Destroy(object());
        return;
    }
    instance = this;
    BuildFromCatalogue();
}

void PartsLibrary::OnEnable() {
    // A duplicate that Awake rejected has no lists built and must not announce a page.
    if (instance != this) return;
    SetDisplay(PartsCatagories);
    upDirShown = false;
}

void PartsLibrary::OnDestroy() {
    if (instance == this) instance = nullptr;
}

PartsLibrary::~PartsLibrary() {
    if (instance == this) instance = nullptr;
}

void PartsLibrary::BuildFromCatalogue() {
    // Templates or folders that were filled in beforehand are kept; each list is built only if it
    // is empty.
    if (availableParts.empty()) {
        auto materials = PrefabController::instance ? PrefabController::instance->MaterialPrefabs
                                                    : MaterialPrefabs::BuiltIn();
        for (auto& t : PartTemplates::All(materials, PartKindRegistry::Shared()))
            availableParts.push_back(std::make_shared<PartTemplate>(t));
    }
    if (!PartsCatagories.empty()) return;
    for (const char* name : CatalogueCategories()) {
        auto c = std::make_shared<PartsCatagory>();
        c->Name = name;
        for (auto& t : availableParts)
            if (t && t->category == name) c->AvailableParts.push_back(t);
        // A folder with nothing to offer yet stays out of the way.
        c->_Enabled = std::any_of(c->AvailableParts.begin(), c->AvailableParts.end(),
                                  [](const auto& t) { return t->_enabled; });
        PartsCatagories.push_back(c);
    }
}

const PartTemplate* PartsLibrary::GetPrefab(int id) const {
    // The id is used as a position, which holds because the templates are stored in index order,
    // unlisted and unbuildable ones included. The library keeps ownership of the result.
    if (id < 0 || id >= static_cast<int>(availableParts.size())) return nullptr;
    return availableParts[static_cast<size_t>(id)].get();
}

int PartsLibrary::Columns(float width, float left, float right, float cell, float spacing) {
    float step = cell + spacing;
    if (step <= 0) return 1;
    // A width of 400 with insets of 10, cells of 80 and spacing of 10 gives 380 / 90, rounded down
    // to 4. A view too narrow for one cell still gets one column.
    return std::max(1, static_cast<int>(std::floor((width - left - right) / step)));
}

// Nine buttons in 4 columns give 2 + 1 = 3 rows, and an empty page still has one.
int PartsLibrary::Rows(int count, int columns) { return count / std::max(columns, 1) + 1; }

void PartsLibrary::Layout(int count) {
    int rows = Rows(count, Columns(contentWidth, leftInset, rightInset, cellWidth, spacingX));
    contentHeight = static_cast<float>(rows) * (cellHeight + spacingY);
    scrollPosition = 0;
}

std::shared_ptr<PartButton> PartsLibrary::NewButton() {
    auto b = std::make_shared<PartButton>();
    buttonList.push_back(b);
    return b;
}

void PartsLibrary::SetDisplay(const std::vector<std::shared_ptr<PartsCatagory>>& catagoryList) {
    buttonList.clear();
    int count = 0;
    for (auto& c : catagoryList) {
        if (!c || !c->_Enabled) continue;
        NewButton()->Setup(this, c);
        ++count;
    }
    displayedCatagory.clear();
    Layout(count);
    if (displayedLoadedAction) displayedLoadedAction();
    EventManager::TriggerEvent("PartsLibrary:SetDisplay:Root");
}

void PartsLibrary::SetDisplay(const std::vector<std::shared_ptr<PartTemplate>>& partsList,
                              const std::string& catagory) {
    // This can destroy the button whose click led here, so the arguments must not refer to that
    // button's members.
    buttonList.clear();
    int count = 0;
    for (auto& p : partsList) {
        if (!p || !p->_enabled) continue;
        NewButton()->Setup(this, p);
        ++count;
    }
    displayedCatagory = catagory;
    Layout(count);
    if (displayedLoadedAction) displayedLoadedAction();
    // Sent last, so listeners find the buttons and layout of the new page in place.
    EventManager::TriggerEvent("PartsLibrary:SetDisplay:" + catagory);
}

void PartsLibrary::UpDir() {
    SetDisplay(PartsCatagories);
    upDirShown = false;
}

void PartsLibrary::AddPart(std::shared_ptr<PartTemplate> p) {
    if (!p) return;
    EventManager::TriggerEvent("PartsLibrary:AddingPart");
    if (slidingWindow) slidingWindow->SlideOut();
    if (auto* bar = MessagePanel::instance) bar->SetTopMessage("Tap To Add", true, false, true);
    partToAdd = p;
    // Called after `partToAdd` is set, so the editor's handler already sees the pending part.
    if (giveToEditor) giveToEditor(p);
}

void PartsLibrary::ShowDetails(std::shared_ptr<PartTemplate> p) {
    if (auto* details = PartDetailsUI::instance) details->ShowDetails(std::move(p));
}

void PartsLibrary::CancelAdd() {
    // Without a pending part the top message is left alone, as it may belong to something else.
    if (!partToAdd) return;
    partToAdd = nullptr;
    if (auto* bar = MessagePanel::instance) bar->CloseTopMessage();
}

}  // namespace bw
