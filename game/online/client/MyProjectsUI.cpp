/*
 * Keeps the page of the player's own published projects. Opening it requests the listing, and the
 * reply is turned into rows whose pictures arrive later. A removal is confirmed first, then sent,
 * and its answer triggers a new request for the whole list instead of taking out one row. Since
 * each refresh drops the rows, callbacks carry an id or a weak pointer, or look up the page's
 * instance, and do not rely on a row still being there.
 */
#include "game/online/client/MyProjectsUI.h"

#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "game/online/client/SearchDatabaseUI.h"
#include "game/online/client/ServerHandler.h"
#include "game/shell/AlertConfirm.h"
#include "game/shell/CanvasController.h"
#include "game/shell/SlidingWindow.h"

namespace bw {

MyProjectsUI* MyProjectsUI::instance = nullptr;

void MyProjectRow::Setup(const KVBuilderProject& p) {
    project = p;
    titleText = p.title;
    descriptionText = p.description;
    viewsText = p.viewcount + " Views";
    upVotesText = std::to_string(p.upvotes);
    downVotesText = std::to_string(p.downvotes);
    // Has to follow the copy of `p` above, which would otherwise put the unprocessed address back.
    project.urlpicture = DatabaseResultUI::PictureAddress(p.urlpicture);
}

void MyProjectRow::UnPublish() {
    auto* a = AlertConfirm::instance;
    int id = project.id;
    // The row may be gone by the time the player answers, so only its id is captured. A temporary
    // row is enough, because DoDelete reads nothing else.
    auto remove = [id] {
        MyProjectRow r;
        r.project.id = id;
        r.DoDelete();
    };
    if (!a) return;
    a->Setup(AlertType::Choose,
             "Remove this so others can no longer download it?  This cannot be undone!", remove);
}

void MyProjectRow::DoDelete() {
    auto* s = ServerHandler::instance;
    // An id of 0 or less names no stored project, so no request is sent for it.
    if (!s || project.id <= 0) return;
    s->DeleteMethod(s->host + "/kvb_projects/" + std::to_string(project.id) + ".xml",
                    [](const RequestResult& r) {
                        MyProjectRow row;
                        row.RefreshFiles(r);
                    });
}

void MyProjectRow::RefreshFiles(const RequestResult&) {
    if (auto* page = MyProjectsUI::instance) page->Refresh();
}

MyProjectsUI::MyProjectsUI() {
    // Claimed in the constructor so the page can be found before Awake has run.
    if (!instance) instance = this;
}

MyProjectsUI::~MyProjectsUI() {
    if (instance == this) instance = nullptr;
}

void MyProjectsUI::Awake() {
    if (instance && instance != this) {
        scene()->Destroy(object());
        return;
    }
    instance = this;
    if (!ourSlidingWindow) ourSlidingWindow = object()->GetComponent<SlidingWindow>();
}

void MyProjectsUI::OnDestroy() {
    if (instance == this) instance = nullptr;
    // Gives pointer input back if the page is destroyed while open, when Close has not run.
    if (suppressInputs) suppressInputs(this, false);
}

bool MyProjectsUI::shown() const { return ourSlidingWindow && ourSlidingWindow->shown(); }

void MyProjectsUI::Open() {
    auto* s = ServerHandler::instance;
    // A logged-out player is sent to the login and the page stays closed.
    if (s && !s->IsLoggedIn()) {
        s->LogUserIn();
        return;
    }
    if (auto* c = CanvasController::instance) c->HideItems();
    if (ourSlidingWindow) ourSlidingWindow->SlideIn();
    if (suppressInputs) suppressInputs(this, true);
    Refresh();
}

void MyProjectsUI::Close() {
    if (ourSlidingWindow) ourSlidingWindow->SlideOut();
    if (suppressInputs) suppressInputs(this, false);
    if (auto* c = CanvasController::instance) c->ShowItems();
}

void MyProjectsUI::Refresh() {
    rows.clear();
    statusText = "Checking With Server...";
    statusShown = true;
    auto* s = ServerHandler::instance;
    if (!s) return;
    s->GETSecure(s->host + "/my_projects.xml", [](const RequestResult& r) {
        if (instance) instance->RefreshProjects(r);
    });
}

void MyProjectsUI::RefreshProjects(const RequestResult& r) {
    if (!r.reply.ProjectListing) return;
    const auto& projects = r.reply.ProjectListing->Projects;
    // A missing list and an empty one both mean there is nothing to show.
    if (!projects || projects->empty()) {
        statusText = "You haven't uploaded any projects yet.";
        statusShown = true;
        return;
    }
    // With the default sizes, three projects give -(90 + 6) * 3 = -288.
    contentLower = -(rowHeight + spacing) * static_cast<float>(projects->size());
    contentUpper = 0;
    statusShown = false;
    statusText.clear();
    for (const KVBuilderProject& p : *projects) {
        auto row = std::make_shared<MyProjectRow>();
        row->Setup(p);
        if (!row->project.urlpicture.empty()) {
            // A refresh can drop the row before its picture arrives. The weak pointer lets the
            // late texture go unused instead of keeping the old row alive.
            std::weak_ptr<MyProjectRow> weak = row;
            DatabaseResultUI::GetTexture(row->project.urlpicture,
                                         [weak](std::shared_ptr<Texture> t) {
                                             if (auto live = weak.lock(); live && t)
                                                 live->downloadedSprite = std::move(t);
                                         });
        }
        rows.push_back(std::move(row));
    }
    scrollToTop = true;
}

}  // namespace bw
