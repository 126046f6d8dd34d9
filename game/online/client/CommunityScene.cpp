/*
 * Builds the account and community pages with their windows, adds their menu buttons and gives Lua
 * scripts verbs that drive the same pages a player uses. The builder also hooks the load panel's
 * sharing into them. A verb typically fills in a page's inputs, calls the page's own method, waits
 * for the network and then reads the outcome from the page or from ServerHandler. The verbs vote,
 * download and play_download act on the last search's results, so search has to run first. A
 * missing page raises an error, while a refused action comes back as a value.
 */
#include "game/online/client/CommunityScene.h"

#include <chrono>
#include <lua.hpp>
#include <stdexcept>
#include <string>

#include "engine/platform/Files.h"
#include "engine/render/Png.h"
#include "engine/render/Texture.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/script/LuaHost.h"
#include "game/online/client/CommunityViews.h"
#include "game/online/client/EditProfile.h"
#include "game/online/client/FacebookManager.h"
#include "game/online/client/MyProjectsUI.h"
#include "game/online/client/OnlineVerbs.h"
#include "game/online/client/ProfileController.h"
#include "game/online/client/ProjectPage.h"
#include "game/online/client/SearchDatabaseUI.h"
#include "game/online/client/ServerHandler.h"
#include "game/online/client/ShareHelperUI.h"
#include "game/online/client/UserTermsUI.h"
#include "game/project/LoadHelper.h"
#include "game/project/ProjectFile.h"
#include "game/project/ProjectPaths.h"
#include "game/shell/MenuEntry.h"
#include "game/shell/SlidingWindow.h"
#include "game/shell/UIButton.h"

namespace bw {

namespace {

// A page's window: an object of its own, hidden until the page opens it.
SlidingWindow* HiddenWindow(Scene& scene, const char* name) {
    // The window sits on an object apart from its page, so deactivating it hides the window and
    // leaves the page's own object active.
    Object* o = scene.CreateObject(name);
    auto* w = o->AddComponent<SlidingWindow>();
    w->moveWindow = false;
    w->scaleWindow = false;
    o->SetActive(false);
    return w;
}

}  // namespace

// Call this once the load panel exists: its sharing hooks are set only if LoadHelper::instance is
// there at that moment, and are skipped without notice otherwise.
void BuildCommunityScene(Scene& scene) {
    Object* account = scene.CreateObject("Account");
    auto* pc = account->AddComponent<ProfileController>();
    pc->ourWindow = HiddenWindow(scene, "Account Window");
    account->AddComponent<EditProfile>();
    account->AddComponent<UserTermsUI>();
    account->AddComponent<FacebookManager>();

    Object* community = scene.CreateObject("Community");
    community->AddComponent<SearchDatabaseUI>()->ourSlidingWindow =
        HiddenWindow(scene, "Search Window");
    community->AddComponent<ProjectInspectUI>()->ourSlidingWindow =
        HiddenWindow(scene, "Project Window");
    community->AddComponent<MyProjectsUI>()->ourSlidingWindow =
        HiddenWindow(scene, "My Projects Window");
    community->AddComponent<ShareHelperUI>()->ourSlidingWindow =
        HiddenWindow(scene, "Share Window");
    community->AddComponent<UploadHelperUI>()->ourSlidingWindow =
        HiddenWindow(scene, "Upload Window");

    scene.CreateObject("Community View")->AddComponent<CommunityView>()->guiOrder = 27;
    scene.CreateObject("Account View")->AddComponent<ProfileView>()->guiOrder = 28;

    // The load panel's Share: the share window for a signed-in player, else the sign-in.
    if (auto* load = LoadHelper::instance) {
        // The hook looks the handler up on each call instead of keeping a pointer, so it answers
        // false while there is no handler.
        load->isLoggedIn = [] {
            return ServerHandler::instance && ServerHandler::instance->IsLoggedIn();
        };
        load->logUserIn = [] {
            if (auto* s = ServerHandler::instance) s->LogUserIn();
        };
        load->shareOptions = [](const std::string& file, const std::string& img,
                                std::shared_ptr<Texture> sprite) {
            auto* share = ShareHelperUI::instance;
            if (!share) return;
            // Setup comes first so that the window slides in with this project's file and picture
            // already handed over.
            share->Setup(file, img, std::move(sprite));
            if (share->ourSlidingWindow) share->ourSlidingWindow->SlideIn();
        };
    }
}

// The buttons look their page up when pressed, so they may be added before BuildCommunityScene has
// run; a press with no page does nothing.
void AddCommunityMenuButtons(Scene& scene) {
    AddMenuEntry(scene, "Account Button", "Account", [] {
        if (auto* p = ProfileController::instance) p->Open();
    });
    AddMenuEntry(scene, "Community Button", "Community Projects", [] {
        if (auto* s = SearchDatabaseUI::instance) s->Open();
    });
    AddMenuEntry(scene, "My Projects Button", "My Projects", [] {
        if (auto* m = MyProjectsUI::instance) m->Open();
    });
}

namespace {

using online_verbs::Handler;
using online_verbs::RunFrames;
using online_verbs::SetField;

// Gives the verbs a default limit of 20 seconds; publish passes 60. None of them looks at the
// returned bool: each judges the outcome by the state left behind.
bool WaitNet(lua_State* L, double seconds = 20) { return online_verbs::WaitNet(L, seconds); }

// Expects the table on top of the stack. After the push the table is at -2, and lua_setfield pops
// the value, leaving the table on top again.
void SetBool(lua_State* L, const char* k, bool v) {
    lua_pushboolean(L, v);
    lua_setfield(L, -2, k);
}

std::string FieldString(lua_State* L, int idx, const char* k) {
    lua_getfield(L, idx, k);
    // A number also passes lua_isstring and is converted, so name=42 gives "42"; a missing field
    // or another type gives "". The copy is made before the pop because Lua's pointer is good only
    // while the value is on the stack.
    std::string v = lua_isstring(L, -1) ? lua_tostring(L, -1) : "";
    lua_pop(L, 1);
    return v;
}

const char* VoteName(ProjectVote v) {
    // Empty and any unknown value both read as "none".
    return v == ProjectVote::Up ? "up" : v == ProjectVote::Down ? "down" : "none";
}

// The project of the last search with this id: what the pages act on.
const KVBuilderProject& FromSearch(const char* verb, int id, std::shared_ptr<Texture>* sprite) {
    // The returned reference points into the search page's results, so it must be used before
    // another search changes them; Page hands it straight to Setup. The sprite can be null, which
    // search reports as picture=false.
    auto* s = SearchDatabaseUI::instance;
    if (s)
        for (auto& r : s->results)
            if (r && r->project.id == id) {
                if (sprite) *sprite = r->downloadedSprite;
                return r->project;
            }
    throw std::runtime_error(std::string(verb) + ": project " + std::to_string(id) +
                             " is not among the last search's results");
}

// Sets the project page up for a search result and returns it, so that vote, download and
// play_download work through the page a player uses. There is one shared page, and each call sets
// it up anew.
ProjectInspectUI& Page(const char* verb, int id) {
    auto* page = ProjectInspectUI::instance;
    if (!page) throw std::runtime_error(std::string(verb) + ": the game has no project page");
    std::shared_ptr<Texture> sprite;
    const KVBuilderProject& p = FromSearch(verb, id, &sprite);
    page->Setup(p, sprite);
    return *page;
}

// nil and the last error row (the reason the player was shown).
int Failed(lua_State* L, const std::string& fallback) {
    // Walks the shown rows from the end to find the last error, skipping rows of other kinds. The
    // fallback stands when there is no error row or no ErrorsUI.
    std::string why = fallback;
    if (auto* ui = ErrorsUI::instance) {
        auto rows = ui->Shown();
        for (auto it = rows.rbegin(); it != rows.rend(); ++it)
            if ((*it)->kind == ReportKind::Error) {
                why = (*it)->text;
                break;
            }
    }
    lua_pushnil(L);
    lua::PushString(L, why);
    return 2;
}

}  // namespace

// The int each handler returns is the number of values on top of the stack that become the Lua
// results: 1 for a table, boolean or id, 2 for nil and a reason.
void RegisterCommunityVerbs(LuaHost& lua, Scene& /*scene*/) {
    lua.Register(
        "sign_up",
        [](lua_State* L) -> int {
            Handler("sign_up");
            luaL_checktype(L, 1, LUA_TTABLE);
            auto* pc = ProfileController::instance;
            if (!pc) throw std::runtime_error("sign_up: the game has no account window");
            pc->createName = FieldString(L, 1, "name");
            pc->createEmail = FieldString(L, 1, "email");
            pc->createPassword = FieldString(L, 1, "password");
            lua_getfield(L, 1, "confirm");
            // Leaving confirm out repeats the password, so a script that wants to try a mismatch
            // has to pass its own.
            pc->createPasswordConfirm =
                lua_isstring(L, -1) ? lua_tostring(L, -1) : pc->createPassword;
            lua_pop(L, 1);
            lua_getfield(L, 1, "agree");
            // Absent means agreed. Otherwise Lua's truth rules apply: false turns the toggle off,
            // while agree=0 counts as true.
            pc->policyToggle = lua_isnil(L, -1) ? true : lua_toboolean(L, -1);
            lua_pop(L, 1);
            bool sent = pc->CreateAccount();
            // Waiting is for a request that went out. When CreateAccount sends nothing, the verb
            // reports the window's error text at once.
            if (sent) WaitNet(L);
            lua_createtable(L, 0, 3);
            SetBool(L, "sent", sent);
            SetField(L, "errors", pc->createErrorText);
            SetBool(L, "signed_in", ServerHandler::instance->IsLoggedIn());
            return 1;
        },
        "sign_up{name=, email=, password=[, confirm= (default: password)][, agree= (default "
        "true)]}: the account window's sign-up; returns {sent=, errors= (the window's error "
        "text), signed_in=}");

    lua.Register(
        "sign_in",
        [](lua_State* L) -> int {
            ServerHandler& s = Handler("sign_in");
            auto* pc = ProfileController::instance;
            if (!pc) throw std::runtime_error("sign_in: the game has no account window");
            pc->loginEmail = lua::String(L, 1);
            pc->loginPassword = lua::String(L, 2);
            pc->Login();
            WaitNet(L);
            lua_pushboolean(L, s.IsLoggedIn());
            return 1;
        },
        "sign_in(email, password): signs in through the account window; true when signed in");

    lua.Register(
        "sign_out",
        [](lua_State* L) -> int {
            ServerHandler& s = Handler("sign_out");
            auto* pc = ProfileController::instance;
            if (!pc) throw std::runtime_error("sign_out: the game has no account window");
            pc->Logout();
            WaitNet(L);
            RunFrames(L, 20);  // the window asks for the signed-out profile a moment later
            WaitNet(L);
            lua_pushboolean(L, !s.IsLoggedIn());
            return 1;
        },
        "sign_out(): ends the session on the service and here; true when signed out");

    lua.Register(
        "search",
        [](lua_State* L) -> int {
            Handler("search");
            auto* page = SearchDatabaseUI::instance;
            if (!page) throw std::runtime_error("search: the game has no search page");
            page->searchInput = lua::OptString(L, 1, "");
            std::string sort = lua::OptString(L, 2, "t");
            // Any other sort is refused here instead of falling through to searchOrder 1 below.
            if (sort != "t" && sort != "v")
                throw std::runtime_error("search: sort is \"t\" (newest) or \"v\" (votes)");
            page->searchOrder = sort == "t" ? 0 : 1;
            // Pages count from 1: a missing argument gives 1, and 0 or -3 is raised to 1 on the
            // next line.
            page->on_page = static_cast<int32_t>(luaL_optinteger(L, 3, 1));
            if (page->on_page < 1) page->on_page = 1;
            page->Search();
            WaitNet(L);
            // The result table stays lowest while the rows are built above it: result, list of
            // rows, then the current row.
            lua_createtable(L, 0, 6);
            SetField(L, "total", static_cast<lua_Integer>(page->total));
            SetField(L, "page", static_cast<lua_Integer>(page->on_page));
            SetBool(L, "next", page->PageNext);
            SetBool(L, "prev", page->PagePrev);
            SetBool(L, "none", page->noResultsTxt);
            lua_createtable(L, static_cast<int>(page->results.size()), 0);
            int i = 0;
            for (auto& r : page->results) {
                lua_createtable(L, 0, 9);
                SetField(L, "id", static_cast<lua_Integer>(r->project.id));
                SetField(L, "title", r->titleText);
                SetField(L, "author", r->project.UserData ? r->project.UserData->Name : "");
                SetField(L, "views", r->viewCountText);
                SetField(L, "up", static_cast<lua_Integer>(r->project.upvotes));
                SetField(L, "down", static_cast<lua_Integer>(r->project.downvotes));
                SetField(L, "vote", VoteName(r->project.ourvote));
                SetBool(L, "update", r->updateRequiredObj);
                SetBool(L, "picture", r->downloadedSprite != nullptr);
                // Pops the row and stores it in the list beneath. i is raised first because Lua
                // lists start at 1.
                lua_rawseti(L, -2, ++i);
            }
            lua_setfield(L, -2, "rows");
            return 1;
        },
        "search([text[, sort=\"t\"|\"v\"[, page=1]]]): the search page's search; returns "
        "{total=, page=, next=, prev=, none=, rows={{id=, title=, author=, views=, up=, down=, "
        "vote=\"up\"|\"down\"|\"none\", update=, picture=}}}");

    lua.Register(
        "vote",
        [](lua_State* L) -> int {
            ServerHandler& s = Handler("vote");
            int id = lua::Int(L, 1);
            // vote(7) and vote(7, nil) vote up; vote(7, false) votes down.
            bool up = lua_isnoneornil(L, 2) ? true : lua_toboolean(L, 2);
            ProjectInspectUI& page = Page("vote", id);
            bool signedIn = s.IsLoggedIn();
            if (up)
                page.UpVote();
            else
                page.DownVote();
            if (!signedIn) {  // nothing was sent: the sign-in window opened instead
                lua_pushnil(L);
                lua::PushString(L, "not signed in");
                return 2;
            }
            WaitNet(L);
            lua_createtable(L, 0, 3);
            // Read after the wait, so that changes made to the page by the service's answer are
            // included.
            SetField(L, "up", static_cast<lua_Integer>(page.project.upvotes));
            SetField(L, "down", static_cast<lua_Integer>(page.project.downvotes));
            SetField(L, "vote", VoteName(page.project.ourvote));
            return 1;
        },
        "vote(id, up=true): votes on a project of the last search from its project page; "
        "returns {up=, down=, vote=}, or nil, \"not signed in\" (the sign-in window opens)");

    lua.Register(
        "download",
        [](lua_State* L) -> int {
            ServerHandler& s = Handler("download");
            int id = lua::Int(L, 1);
            ProjectInspectUI& page = Page("download", id);
            // Looked at right after Page has set the page up for this id; without the panel the
            // verb stops before any download is asked for.
            if (!page.interactPanel) return Failed(L, "the project needs a newer game");
            bool ok = false, done = false;
            if (page.ourSlidingWindow) page.ourSlidingWindow->SlideOut();
            s.Download(page.project, [&](bool r) {
                ok = r;
                done = true;
            });
            WaitNet(L);
            // There are two ways to fail: done stays false when the callback did not run within
            // the wait, and ok is false when it ran with a failure. Failed prefers the error the
            // player saw over this text.
            if (!done || !ok) return Failed(L, "the download did not finish");
            lua_pushboolean(L, true);
            return 1;
        },
        "download(id): downloads, stores and plays a project of the last search; true, or nil "
        "and the reason shown");

    lua.Register(
        "play_download",
        [](lua_State* L) -> int {
            Handler("play_download");
            int id = lua::Int(L, 1);
            ProjectInspectUI& page = Page("play_download", id);
            if (!page.playBtnObj) return Failed(L, "the project is not downloaded");
            // Play() answers with the reason it refused; an empty string means it went ahead.
            std::string why = page.Play();
            if (!why.empty()) {
                lua_pushnil(L);
                lua::PushString(L, why);
                return 2;
            }
            RunFrames(L, 30);  // the short wait before the load, then play
            WaitNet(L);
            lua_pushboolean(L, true);
            return 1;
        },
        "play_download(id): plays the downloaded copy of a project of the last search (the "
        "project page's Play); true, or nil and the reason");

    lua.Register(
        "publish",
        [](lua_State* L) -> int {
            Handler("publish");
            std::string name = lua::String(L, 1);
            auto* paths = ProjectPaths::instance;
            auto* share = ShareHelperUI::instance;
            auto* upload = UploadHelperUI::instance;
            if (!paths || !share || !upload)
                throw std::runtime_error("publish: the game has no share window");
            std::string file = paths->GetFilePath(name);
            // Checked here so that a wrong name is an error of the call rather than a failed
            // publish.
            if (!Files::Exists(file))
                throw std::runtime_error("publish: no saved project \"" + name + "\"");
            // The share window is given the file and its picture first, then PublishStart runs.
            // The title and description are filled in after it, so that the script's texts are the
            // ones in place when DoPublishAttempt is called.
            share->Setup(file, paths->GetImagePath(name), nullptr);
            share->PublishStart();
            upload->titleInput = lua::OptString(L, 2, name);
            upload->descriptionInput = lua::OptString(L, 3, "");
            upload->DoPublishAttempt();
            WaitNet(L, 60);
            // The id is taken from the saved file, read afresh, not from the reply. A file that
            // cannot be read counts as id 0, and an id of 0 or less is reported as a failure.
            auto world = ProjectFile::Read(file);
            int id = world ? (*world)->GlobalProjectID : 0;
            if (id <= 0) return Failed(L, "the project was not published");
            lua_pushinteger(L, id);
            return 1;
        },
        "publish(name[, title[, description]]): publishes a saved project as the share and "
        "publish windows do; returns the service's id written into the file, or nil and why");

    lua.Register(
        "my_projects",
        [](lua_State* L) -> int {
            Handler("my_projects");
            auto* page = MyProjectsUI::instance;
            if (!page) throw std::runtime_error("my_projects: the game has no projects page");
            page->Refresh();
            WaitNet(L);
            lua_createtable(L, 0, 2);
            SetField(L, "status", page->statusShown ? page->statusText : "");
            lua_createtable(L, static_cast<int>(page->rows.size()), 0);
            int i = 0;
            for (auto& r : page->rows) {
                lua_createtable(L, 0, 5);
                SetField(L, "id", static_cast<lua_Integer>(r->project.id));
                SetField(L, "title", r->titleText);
                SetField(L, "views", r->viewsText);
                SetField(L, "up", static_cast<lua_Integer>(r->project.upvotes));
                SetField(L, "down", static_cast<lua_Integer>(r->project.downvotes));
                lua_rawseti(L, -2, ++i);
            }
            lua_setfield(L, -2, "rows");
            return 1;
        },
        "my_projects(): the signed-in player's published projects: {status= (the page's notice, "
        "\"\" when it lists rows), rows={{id=, title=, views=, up=, down=}}}");

    lua.Register(
        "remove_project",
        [](lua_State* L) -> int {
            ServerHandler& s = Handler("remove_project");
            int id = lua::Int(L, 1);
            // Remembers the log's length so that the first entry added afterwards can be found:
            // with 7 entries before, that is the one at index 7.
            size_t before = s.netLog.size();
            // A temporary row carrying just the id is enough for DoDelete, so the project need not
            // be among the rows that the projects page lists at the moment.
            MyProjectRow row;
            row.project.id = id;
            row.DoDelete();  // what confirming the removal question does
            WaitNet(L);
            // The size test comes first and keeps the index in range when nothing was logged, for
            // example when the wait ran out. A status from 200 to 299 counts as removed.
            bool ok = s.netLog.size() > before && s.netLog[before].status >= 200 &&
                      s.netLog[before].status < 300;
            lua_pushboolean(L, ok);
            return 1;
        },
        "remove_project(id): removes one of the player's published projects (the confirmed "
        "removal); true when the service removed it");
}

}  // namespace bw
