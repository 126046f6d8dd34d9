/*
 * Searches the community projects page by page and turns the replies into rows. Opening and paging
 * set `on_page` and call Search; SearchComplete then rebuilds `results` and starts a download for
 * each row that has a picture. Pictures arrive later and reach their row through a weak pointer,
 * so one meant for a row that a newer search dropped is ignored. Clicking a row hands its project
 * and picture to ProjectInspectUI.
 */
#include "game/online/client/SearchDatabaseUI.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/platform/Log.h"
#include "engine/render/Png.h"
#include "engine/render/Texture.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "game/online/client/ProjectPage.h"
#include "game/online/client/ServerHandler.h"
#include "game/project/ProjectPictures.h"
#include "game/shell/CanvasController.h"
#include "game/shell/SlidingWindow.h"

namespace bw {

SearchDatabaseUI* SearchDatabaseUI::instance = nullptr;

// Each case sets both arrows, so nothing of an earlier vote stays lit.
void VoteArrows::Apply(ProjectVote vote) {
    switch (vote) {
        case ProjectVote::Up:
            upSet = true;
            downSet = false;
            break;
        case ProjectVote::Down:
            upSet = false;
            downSet = true;
            break;
        case ProjectVote::Empty:
            upSet = downSet = false;
            break;
    }
}

// Compares whole hundredths, because a float is rarely exact: 1.4f is slightly below 1.4, and
// compared directly a project marked "1.4" would look newer than a 1.4 game. Rounded, both are
// 140, while "1.47" against 1.46 gives 147 over 146 and needs an update.
bool DatabaseResultUI::NeedsUpdate(const std::string& gameversion, float ours) {
    const char* b = gameversion.c_str();
    char* e = nullptr;
    double v = std::strtod(b, &e);
    // `e == b` means no number was read. Such text, like an infinite value or NaN, counts as
    // needing no update.
    if (e == b || !std::isfinite(v)) return false;
    // Two decimals, as the versions are written: "1.46" is our 1.46.
    return std::llround(v * 100) > std::llround(static_cast<double>(ours) * 100);
}

// Empty and absolute addresses come back unchanged, so applying this twice does no harm. For the
// rest a slash is added when it is lacking: "img/a.png" and "/img/a.png" both become the host
// followed by "/img/a.png".
std::string DatabaseResultUI::PictureAddress(const std::string& urlpicture) {
    if (urlpicture.empty() || ServerHandler::IsAbsoluteAddress(urlpicture)) return urlpicture;
    std::string host = ServerHandler::instance ? ServerHandler::instance->host : "";
    return host + (urlpicture.rfind('/', 0) == 0 ? "" : "/") + urlpicture;
}

void DatabaseResultUI::GetTexture(const std::string& url,
                                  std::function<void(std::shared_ptr<Texture>)> done) {
    auto* s = ServerHandler::instance;
    // `done` is not called at all in this case, whereas a failed fetch or an unreadable picture
    // calls it with null. Callers must not wait for it.
    if (!s || url.empty()) return;
    s->GetRaw(url, [done = std::move(done)](const RequestResult& r) {
        if (!r.ok()) {
            Log::Line("Picture not fetched: " + r.response.error);
            return done(nullptr);
        }
        auto img = Png::Decode(reinterpret_cast<const uint8_t*>(r.response.body.data()),
                               r.response.body.size());
        if (!img) {
            Log::Line("Picture not readable");
            return done(nullptr);
        }
        auto [w, h] = ProjectPictures::ResizeTarget(img->width(), img->height());
        // A picture already at its target size is moved instead of being scaled into a copy.
        Image out = (w == img->width() && h == img->height())
                        ? std::move(*img)
                        : ProjectPictures::ScaleTexture(*img, w, h);
        done(std::make_shared<Texture>(std::move(out)));
    });
}

void DatabaseResultUI::Setup(const KVBuilderProject& p) {
    project = p;
    float ours = ServerHandler::instance ? ServerHandler::instance->GetGameVersion()
                                         : ServerHandler::GameVersionStandAlone;
    updateRequiredObj = NeedsUpdate(p.gameversion, ours);
    titleText = p.title;
    descriptionText = p.description;
    viewCountText = p.viewcount + " views";
    authorText = "by '" + (p.UserData ? p.UserData->Name : std::string()) + "'";
    upVotesText = std::to_string(p.upvotes);
    downVotesText = std::to_string(p.downvotes);
    arrows.Apply(p.ourvote);
    if (project.urlpicture.empty()) return;
    // The full address is stored back into the row's project, so the project page receives it too.
    project.urlpicture = PictureAddress(project.urlpicture);
}

// The picture is passed as it stands at the click and may still be null if its download has not
// finished.
void DatabaseResultUI::Click() {
    if (auto* s = SearchDatabaseUI::instance) s->Inspect(project, downloadedSprite);
}

SearchDatabaseUI::SearchDatabaseUI() {
    if (!instance) instance = this;
}

SearchDatabaseUI::~SearchDatabaseUI() {
    if (instance == this) instance = nullptr;
}

void SearchDatabaseUI::Awake() {
    if (instance && instance != this) {
        scene()->Destroy(object());
        return;
    }
    instance = this;
    if (!ourSlidingWindow) ourSlidingWindow = object()->GetComponent<SlidingWindow>();
}

void SearchDatabaseUI::OnDestroy() {
    if (instance == this) instance = nullptr;
}

bool SearchDatabaseUI::shown() const { return ourSlidingWindow && ourSlidingWindow->shown(); }

void SearchDatabaseUI::Open() {
    if (auto* c = CanvasController::instance) c->HideItems();
    if (ourSlidingWindow) ourSlidingWindow->SlideIn();
    // Earlier results stay when the window is reopened. A search starts only when there are none
    // and none is under way, so reopening after an empty result asks again.
    if (results.empty() && !searching) FreshSearch();
}

void SearchDatabaseUI::Close() {
    if (ourSlidingWindow) ourSlidingWindow->SlideOut();
    if (auto* c = CanvasController::instance) c->ShowItems();
}

void SearchDatabaseUI::FreshSearch() {
    on_page = 1;
    Search();
}

// `m` is a step, not a page: -1 on page 1 stays at 1 and repeats the search. There is no upper
// limit here; SearchComplete takes over the page number the service reports.
void SearchDatabaseUI::MoveResultPage(int m) {
    on_page += m;
    if (on_page < 1) on_page = 1;
    Search();
}

void SearchDatabaseUI::MoveToResulPage(int m) {
    on_page = m < 1 ? 1 : m;
    Search();
}

// The search text is encoded so that a space or "&" in it cannot break up the query. The version
// is written with two decimals, 1.46 as "1.46", the precision NeedsUpdate compares with.
std::string SearchDatabaseUI::SearchAddress() const {
    auto* s = ServerHandler::instance;
    std::string host = s ? s->host : "";
    char version[32];
    std::snprintf(version, sizeof version, "%.2f",
                  s ? s->GetGameVersion() : ServerHandler::GameVersionStandAlone);
    return host + "/kvb_projects.xml?search=" + ServerHandler::UrlEncode(searchInput) +
           "&s=" + (searchOrder == 0 ? "t" : "v") + "&v=" + version +
           "&page=" + std::to_string(on_page);
}

void SearchDatabaseUI::Search() {
    auto* s = ServerHandler::instance;
    if (!s) return;
    noResultsTxt = false;
    // Set before the request goes out and cleared first thing in SearchComplete, so Open does not
    // start a second search meanwhile.
    searching = true;
    s->GETSecure(SearchAddress(), [](const RequestResult& r) {
        if (instance) instance->SearchComplete(r);
    });
}

void SearchDatabaseUI::SearchComplete(const RequestResult& r) {
    searching = false;
    // The old rows go before the reply is looked at, so a reply without a listing leaves an empty
    // list and the no-results text.
    results.clear();
    PageNext = PagePrev = false;
    if (!r.reply.ProjectListing || !r.reply.ProjectListing->Projects) {
        noResultsTxt = true;
        return;
    }
    const KVBuilderProjectListing& list = *r.reply.ProjectListing;
    noResultsTxt = list.Projects->empty();
    on_page = list.Page < 1 ? 1 : list.Page;
    // The page number is widened to 64 bits before multiplying, so a large one cannot overflow. On
    // page 2 with a total of exactly twice kPageSize the two sides are equal, and no next page is
    // offered.
    total = list.Total;
    // A next page only when there is something on it (a last full page has no next).
    PageNext = static_cast<int64_t>(on_page) * kPageSize < total;
    PagePrev = on_page > 1;
    for (const KVBuilderProject& p : *list.Projects) {
        auto row = std::make_shared<DatabaseResultUI>();
        row->Setup(p);
        if (!row->project.urlpicture.empty()) {
            // The download must not keep the row alive, so the callback holds it weakly. A null
            // picture is skipped and the row stays without one.
            std::weak_ptr<DatabaseResultUI> weak = row;
            DatabaseResultUI::GetTexture(row->project.urlpicture,
                                         [weak](std::shared_ptr<Texture> t) {
                                             if (auto live = weak.lock(); live && t)
                                                 live->downloadedSprite = std::move(t);
                                         });
        }
        results.push_back(std::move(row));
    }
    // Reached only with a listing; the early return above leaves the scroll request as it was.
    scrollToTop = true;
}

void SearchDatabaseUI::Inspect(const KVBuilderProject& p, std::shared_ptr<Texture> s) {
    // The page takes its copy of the project before the search window slides out.
    if (auto* page = ProjectInspectUI::instance) page->Setup(p, std::move(s));
    if (ourSlidingWindow) ourSlidingWindow->SlideOut();
}

}  // namespace bw
