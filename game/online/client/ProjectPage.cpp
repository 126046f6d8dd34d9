/*
 * Runs the page of one chosen project. Setup fills it from a search row and decides which controls
 * show; downloading, playing and voting then act on the stored `project`. Play reads the file
 * first, clears the world only if that worked, and loads the data after a short wait. Vote replies
 * update this page and the matching row of SearchDatabaseUI. The two sliding windows hand over to
 * each other when a project is opened and closed.
 */
#include "game/online/client/ProjectPage.h"

#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/tasks/Task.h"
#include "game/core/WorldController.h"
#include "game/online/client/FacebookManager.h"
#include "game/online/client/ServerHandler.h"
#include "game/project/ProjectFile.h"
#include "game/project/ProjectPaths.h"
#include "game/shell/AlertConfirm.h"
#include "game/shell/CanvasController.h"
#include "game/shell/PhraseCollector.h"
#include "game/shell/SlidingWindow.h"

namespace bw {

ProjectInspectUI* ProjectInspectUI::instance = nullptr;

ProjectInspectUI::ProjectInspectUI() {
    if (!instance) instance = this;
}

ProjectInspectUI::~ProjectInspectUI() {
    if (instance == this) instance = nullptr;
}

void ProjectInspectUI::Awake() {
    // The constructor keeps the first page registered, so this holds for a later one, which
    // removes its own object.
    if (instance && instance != this) {
        scene()->Destroy(object());
        return;
    }
    instance = this;
    if (!ourSlidingWindow) ourSlidingWindow = object()->GetComponent<SlidingWindow>();
}

void ProjectInspectUI::OnDestroy() {
    if (instance == this) instance = nullptr;
}

bool ProjectInspectUI::shown() const { return ourSlidingWindow && ourSlidingWindow->shown(); }

void ProjectInspectUI::Setup(const KVBuilderProject& p, std::shared_ptr<Texture> downloadedSprite) {
    if (ourSlidingWindow) ourSlidingWindow->SlideIn();
    // A copy, not a reference to the row: a new search clears the rows while this page may still
    // be open.
    project = p;
    screenShot = std::move(downloadedSprite);
    titleText = p.title;
    descriptionText = p.description;
    viewCountText = p.viewcount + " downloads";
    // A project without user data reads "by ''".
    authorText = "by '" + (p.UserData ? p.UserData->Name : std::string()) + "'";
    RefreshVoteArrows(p);
    // The file on disk decides between Download and Play. Without ProjectPaths it counts as not
    // downloaded.
    bool have = false;
    if (auto* paths = ProjectPaths::instance)
        have = Files::Exists(paths->GetDownloadedFilePath(p.id));
    downloadBtnObj = !have;
    playBtnObj = have;
    // Without a handler the built-in stand-alone version is used. A project made with 1.47 opened
    // in a 1.46 game shows the notice and turns interactPanel off, which Download and Play check
    // again themselves.
    float ours = ServerHandler::instance ? ServerHandler::instance->GetGameVersion()
                                         : ServerHandler::GameVersionStandAlone;
    updateRequiredPanel = DatabaseResultUI::NeedsUpdate(p.gameversion, ours);
    interactPanel = !updateRequiredPanel;
}

void ProjectInspectUI::RefreshVoteArrows(const KVBuilderProject& p) {
    upVotesText = std::to_string(p.upvotes);
    downVotesText = std::to_string(p.downvotes);
    arrows.Apply(p.ourvote);
}

// The reverse of SearchDatabaseUI::Inspect, which slid the search window out when this page
// opened.
void ProjectInspectUI::Close() {
    if (ourSlidingWindow) ourSlidingWindow->SlideOut();
    if (auto* s = SearchDatabaseUI::instance; s && s->ourSlidingWindow)
        s->ourSlidingWindow->SlideIn();
}

void ProjectInspectUI::Download() {
    auto* s = ServerHandler::instance;
    if (!s || !interactPanel) return;
    if (ourSlidingWindow) ourSlidingWindow->SlideOut();
    s->Download(project);
}

std::string ProjectInspectUI::Play() {
    auto* s = ServerHandler::instance;
    auto* paths = ProjectPaths::instance;
    if (!s || !paths || !interactPanel) return "the project cannot be played here";
    s->AddProjectView(project.id);
    // The copy is read and checked before anything of the world is touched.
    auto world = ProjectFile::Read(paths->GetDownloadedFilePath(project.id));
    // The current world has not been touched yet, so returning here keeps it. The player sees a
    // translated heading with the reason; the log and the caller get the reason itself.
    if (!world) {
        std::string msg =
            PhraseCollector::Localize("Project cannot be opened") + ": " + world.error;
        Log::Line("Downloaded project not played: " + world.error);
        if (auto* a = AlertConfirm::instance) a->Setup(AlertType::Acknowledge, msg, nullptr);
        return world.error;
    }
    // The world is emptied now and filled a quarter of a second later. The parsed data travels as
    // a shared_ptr parameter, which the coroutine's frame holds across the wait. The controllers
    // are looked up again afterwards instead of being kept from before.
    if (auto* w = WorldController::instance) w->ClearConfirmed();
    Log::Line("Downloaded File Saved");
    StartTask([](ProjectInspectUI* self, std::shared_ptr<WorldData> data) -> Task {
        co_await Seconds(0.25);
        if (auto* w = WorldController::instance) w->LoadSave(data);
        if (auto* c = CanvasController::instance) c->ShowItems();
        if (self->ourSlidingWindow) self->ourSlidingWindow->SlideOut();
        if (auto* h = ServerHandler::instance) h->DelayedPlay();
    }(this, *world));
    // Empty means the load has been started, not that it has finished.
    return {};
}

// `which` becomes the last part of the address: "vote_up" on project 12 asks for
// /kvb_projects/12/vote_up.xml. An id of 0 or less sends nothing.
void ProjectInspectUI::Vote(const char* which) {
    auto* s = ServerHandler::instance;
    if (!s || project.id <= 0) return;
    if (!s->IsLoggedIn()) {
        // The vote is not remembered: after signing in the user has to press the arrow again.
        s->LogUserIn();
        return;
    }
    s->GETSecure(s->host + "/kvb_projects/" + std::to_string(project.id) + "/" + which + ".xml",
                 [](const RequestResult& r) {
                     if (instance) instance->VotesChanged(r);
                 });
}

void ProjectInspectUI::UpVote() { Vote("vote_up"); }
void ProjectInspectUI::DownVote() { Vote("vote_down"); }

void ProjectInspectUI::VotesChanged(const RequestResult& r) {
    // Only this vote's own answer redraws the counts.
    if (!r.ok() || !r.reply.KVBuilderProject) return;
    // The reply replaces the whole project, but its picture address has not been through
    // PictureAddress and may be relative. The one the row resolved earlier is put back when there
    // is one.
    std::string picture = project.urlpicture;
    project = *r.reply.KVBuilderProject;
    if (!picture.empty()) project.urlpicture = picture;
    RefreshVoteArrows(project);
    // The search row of the project shows the new counts as well.
    if (auto* search = SearchDatabaseUI::instance)
        for (auto& row : search->results)
            if (row && row->project.id == project.id) {
                // Only the vote values are copied, so the row keeps its own texts and picture. The
                // loop goes on after a match, which also updates a project listed twice.
                row->project.upvotes = project.upvotes;
                row->project.downvotes = project.downvotes;
                row->project.ourvote = project.ourvote;
                row->upVotesText = std::to_string(project.upvotes);
                row->downVotesText = std::to_string(project.downvotes);
                row->arrows.Apply(project.ourvote);
            }
}

void ProjectInspectUI::ShareProjectToFB() {
    if (auto* fb = FacebookManager::instance) fb->ShareProject(project.id);
}

}  // namespace bw
