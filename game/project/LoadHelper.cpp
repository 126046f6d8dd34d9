/*
 * Lists the saved projects as row objects and carries out what the player picks on a row. A
 * refresh reads the save folder, adds a row for each .kvb name, then sets the content height and
 * scroll; the per-frame build and the immediate one share those steps. Rows reach the panel
 * through the static instance. Deleting takes two steps: the paths wait in members until the alert
 * is answered, and then the list is rebuilt.
 */
#include "game/project/LoadHelper.h"

#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "game/core/WorldController.h"
#include "game/history/SimulationControlUI.h"
#include "game/project/LoadFileRowUI.h"
#include "game/project/ProjectFile.h"
#include "game/project/ProjectPaths.h"
#include "game/shell/AlertConfirm.h"
#include "game/shell/CanvasController.h"
#include "game/shell/PhraseCollector.h"
#include "game/shell/SlidingWindow.h"

namespace bw {

LoadHelper* LoadHelper::instance = nullptr;

namespace {

bool EndsWith(const std::string& s, const std::string& end) {
    // The size test comes first because the unsigned subtraction would wrap for a name shorter
    // than the ending. For "a.kvb" the comparison starts at 5 - 4 = 1.
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

std::string BaseName(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

void CantOpen(const std::string& file, const std::string& why) {
    std::string msg = PhraseCollector::Localize("Project cannot be opened") + " '" +
                      LoadFileRowUI::DisplayName(BaseName(file)) + "': " + why;
    Log::Line(msg);
    if (auto* alert = AlertConfirm::instance) alert->Setup(AlertType::Acknowledge, msg, nullptr);
}

}  // namespace

void LoadHelper::Awake() {
    // A second panel destroys its own object and leaves the first one registered.
    if (instance && instance != this) {
        scene()->Destroy(object());
        return;
    }
    instance = this;
}

void LoadHelper::OnDestroy() {
    // The check keeps a duplicate that is being destroyed from clearing the pointer to the
    // registered panel.
    if (instance == this) instance = nullptr;
}

LoadHelper::~LoadHelper() {
    // Repeats the step for a panel that goes away without OnDestroy; after OnDestroy it changes
    // nothing.
    if (instance == this) instance = nullptr;
}

void LoadHelper::Open() {
    if (auto* c = CanvasController::instance) c->HideItems();
    if (slidingWindow) slidingWindow->SlideIn();
    Refresh();
}

void LoadHelper::Close() {
    if (slidingWindow) slidingWindow->SlideOut();
    if (auto* c = CanvasController::instance) c->ShowItems();
}

std::vector<LoadFileRowUI*> LoadHelper::liveRows() const {
    std::vector<LoadFileRowUI*> out;
    // Destruction can still be pending for an object, so a non-null reference alone does not make
    // a row live.
    for (const auto& r : rows)
        if (r && !r->object()->destroyPending()) out.push_back(r.get());
    return out;
}

void LoadHelper::ClearRows() {
    for (auto& r : rows)
        if (r) scene()->Destroy(r->object());
    rows.clear();
    contentHeight = 0;
}

void LoadHelper::AddRow(const std::string& path) {
    Object* o = scene()->Instantiate(loadRowPrefab);
    if (scrollRect) o->SetParent(scrollRect.get(), false);
    o->SetActive(true);
    auto* row = o->GetComponent<LoadFileRowUI>();
    // A prefab that already carries the row component keeps it; otherwise one is added here.
    if (!row) row = o->AddComponent<LoadFileRowUI>();
    // Setup must precede LoadTexture, which derives the picture's path from the file name Setup
    // stores.
    row->Setup(path);
    o->transform.SetLocalScale({1, 1, 1});
    row->LoadTexture();
    rows.push_back(row);
}

void LoadHelper::FinishList() {
    // The fallback height matters little for an empty list, whose content height is 0 anyway; five
    // rows of 72 give 360.
    float rowHeight = 72;
    if (!rows.empty() && rows.front()) rowHeight = rows.front()->rowRect;
    contentHeight = rowHeight * static_cast<float>(rows.size());
    scroll = 0;
    building_ = false;
}

void LoadHelper::Refresh() {
    ProjectPaths* paths = ProjectPaths::instance;
    if (!paths) return;
    paths->CheckDirectories();
    // A build still in progress must stop first, or both builds would append to the same rows.
    StopAllTasks();
    // Set before the task starts, so the view does not report an empty list while rows are still
    // to come.
    building_ = true;
    StartTask(BuildRows(Files::List(paths->GetSavesPath())));
}

void LoadHelper::RefreshNow() {
    ProjectPaths* paths = ProjectPaths::instance;
    if (!paths) return;
    paths->CheckDirectories();
    StopAllTasks();
    ClearRows();
    std::string folder = paths->GetSavesPath();
    for (const std::string& name : Files::List(folder))
        if (EndsWith(name, ".kvb")) AddRow(folder + name);
    // Also clears the building flag left set by a per-frame build that was stopped above.
    FinishList();
}

// The names are taken by value so the coroutine owns them across its suspensions, after Refresh
// has returned.
Task LoadHelper::BuildRows(std::vector<std::string> names) {
    ClearRows();
    std::string folder = ProjectPaths::instance ? ProjectPaths::instance->GetSavesPath() : "";
    // One row per frame: each decodes its whole project, and a long list must not stall a frame.
    // Other entries (the picture folder, stray files) are passed over without costing a frame.
    for (const std::string& name : names) {
        if (!EndsWith(name, ".kvb")) continue;
        co_await EndOfFrame();
        AddRow(folder + name);
    }
    FinishList();
}

std::string LoadHelper::Load(const std::string& file) {
    if (file.empty()) return "no file";
    auto data = ProjectFile::Read(file);
    if (!data) {
        // Returning here leaves the panel open and the current world untouched.
        CantOpen(file, data.error);
        return data.error;
    }
    if (slidingWindow) slidingWindow->SlideOut();
    // The first receiver present gets the project: the hook, then the simulation controls, then
    // the world itself.
    if (loadSave)
        loadSave(*data);
    else if (auto* sim = SimulationControlUI::instance)
        sim->LoadSave(*data);
    else if (auto* world = WorldController::instance)
        world->LoadSave(*data);
    if (auto* c = CanvasController::instance) c->ShowItems();
    return {};
}

void LoadHelper::DeleteRequest(const std::string& file, const std::string& picture) {
    deleteThisFile = file;
    deleteThisImg = picture;
    std::string msg =
        "Delete '" + LoadFileRowUI::DisplayName(BaseName(file)) + "'? \nThis cannot be undone.";
    // The alert may be answered after this panel is gone; the reference is then null and the
    // answer does nothing.
    Ref<LoadHelper> self = this;
    if (auto* alert = AlertConfirm::instance)
        alert->Setup(AlertType::Choose, msg, [self] {
            if (self) self->DeleteConfirm();
        });
}

void LoadHelper::DeleteConfirm() {
    std::string failed;
    for (const std::string* path : {&deleteThisFile, &deleteThisImg}) {
        // A project without a picture is normal, so an empty or absent path is skipped and not
        // counted as a failure.
        if (path->empty() || !Files::Exists(*path)) continue;
        if (Status s = Files::Delete(*path); !s) failed = s.error;
    }
    // Refreshes even after a failure, so the rows match what is really on disk.
    Refresh();
    if (failed.empty()) return;
    std::string msg = PhraseCollector::Localize("Project not deleted") + ": " + failed;
    Log::Line(msg);
    if (auto* alert = AlertConfirm::instance) alert->Setup(AlertType::Acknowledge, msg, nullptr);
}

void LoadHelper::ShowShareOptions(const std::string& file, const std::string& imgfile,
                                  std::shared_ptr<Texture> sprite) {
    if (!shareOptions) {
        Log::Line("Sharing is not available yet: " + file);
        return;
    }
    shareOptions(file, imgfile, std::move(sprite));
}

}  // namespace bw
