/*
 * Assembles the online part of a scene and opens it to Lua scripts. The builder creates the server
 * client, the messages panel and the achievements page with its view, then adds the community
 * parts and the menu buttons. The verbs defined here hold no pointers to those objects but look
 * them up at each call. Apart from `server`, which can change the address, and `net_wait`, which
 * runs frames, they only copy current state into fresh Lua values.
 */
#include "game/online/client/OnlineScene.h"

#include <chrono>
#include <lua.hpp>
#include <stdexcept>
#include <string>

#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/script/LuaHost.h"
#include "game/online/client/AchievementsUI.h"
#include "game/online/client/AchievementsUIView.h"
#include "game/online/client/CommunityScene.h"
#include "game/online/client/ErrorsUI.h"
#include "game/online/client/ErrorsUIView.h"
#include "game/online/client/OnlineVerbs.h"
#include "game/online/client/ServerHandler.h"
#include "game/shell/MenuEntry.h"
#include "game/shell/SlidingWindow.h"
#include "game/shell/UIButton.h"

namespace bw {

void BuildOnlineScene(Scene& scene) {
    Object* handler = scene.CreateObject("Server Handler");
    handler->AddComponent<ServerHandler>();

    Object* errors = scene.CreateObject("Errors Panel");
    errors->AddComponent<ErrorsUI>();
    errors->AddComponent<ErrorsUIView>()->guiOrder = 45;

    // Built hidden: the page asks for the tasks when it is shown, not at start.
    Object* page = scene.CreateObject("Achievements Panel");
    // Comes before the components are added, so they join an object that is already inactive.
    page->SetActive(false);
    auto* window = page->AddComponent<SlidingWindow>();
    window->moveWindow = false;
    window->scaleWindow = false;
    page->AddComponent<AchievementsUI>();
    // The view has an object of its own, which stays active while the page's object is hidden.
    scene.CreateObject("Achievements View")->AddComponent<AchievementsUIView>()->guiOrder = 26;

    BuildCommunityScene(scene);

    AddCommunityMenuButtons(scene);
    // The button's action outlives this function, so it keeps a Ref and tests it at each press
    // instead of holding the raw pointer.
    Ref<SlidingWindow> pageWindow = window;
    AddMenuEntry(scene, "Achievements Button", "Achievements", [pageWindow] {
        if (pageWindow) pageWindow->SlideIn();
    });
}

using online_verbs::Handler;
using online_verbs::SetField;

void RegisterOnlineVerbs(LuaHost& lua, Scene& scene) {
    RegisterCommunityVerbs(lua, scene);
    lua.Register(
        "server",
        [](lua_State* L) -> int {
            ServerHandler& s = Handler("server");
            // A missing or nil argument only reads the address. A bad one throws before `host` is
            // touched, so the old address stays in force.
            if (!lua_isnoneornil(L, 1)) {
                std::string url = lua::String(L, 1);
                if (!ServerHandler::IsAbsoluteAddress(url))
                    throw std::runtime_error("server: \"" + url +
                                             "\" is not an http:// or https:// address");
                while (!url.empty() && url.back() == '/') url.pop_back();
                // Requests are built as `host` plus a path that starts with a slash, such as
                // "/my_projects.xml". The trailing slashes are cut so that the joined address has
                // no double slash.
                s.host = url;
            }
            lua::PushString(L, s.host);
            return 1;
        },
        "server([url]): sets the community service's address for this run; returns it");

    lua.Register(
        "net_wait",
        [](lua_State* L) -> int {
            Handler("net_wait");
            // A missing or nil argument means 10 seconds; a value that is not a number raises a
            // Lua error.
            bool done = online_verbs::WaitNet(L, luaL_optnumber(L, 1, 10));
            lua_pushboolean(L, done);
            return 1;
        },
        "net_wait([seconds=10]): runs frames until no request is in flight; false on timeout");

    lua.Register(
        "net_log",
        [](lua_State* L) -> int {
            ServerHandler& s = Handler("net_log");
            lua_createtable(L, static_cast<int>(s.netLog.size()), 0);
            int i = 0;
            for (const NetLogEntry& e : s.netLog) {
                lua_createtable(L, 0, 4);
                SetField(L, "method", e.method);
                SetField(L, "path", e.path);
                SetField(L, "status", static_cast<lua_Integer>(e.status));
                SetField(L, "error", e.error);
                // The entry is on top of the stack and the list just below it, hence -2. The call
                // pops the entry, which leaves the list on top for the next round. The counter
                // goes up first because Lua lists start at 1.
                lua_rawseti(L, -2, ++i);
            }
            return 1;
        },
        "net_log(): the requests sent, oldest first: {method=, path= (no query), status= (0: no "
        "reply), error=}");

    lua.Register(
        "reports",
        [](lua_State* L) -> int {
            // Pushed before the panel is looked up, so without a panel the script gets an empty
            // list it can loop over, not nil.
            lua_newtable(L);
            auto* ui = ErrorsUI::instance;
            if (!ui) return 1;
            int i = 0;
            for (ErrorTypeRow* r : ui->Shown()) {
                lua_createtable(L, 0, 3);
                SetField(L, "kind",
                         std::string(r->kind == ReportKind::Error     ? "error"
                                     : r->kind == ReportKind::Warning ? "warning"
                                                                      : "feedback"));
                // The English text, not ShownText, so scripts can compare it whatever the player's
                // language.
                SetField(L, "text", r->text);
                lua_pushnumber(L, r->displayTime);
                lua_setfield(L, -2, "age");
                lua_rawseti(L, -2, ++i);
            }
            return 1;
        },
        "reports(): the rows of the messages panel, oldest first: {kind=\"error\"|\"warning\"|"
        "\"feedback\", text=, age= seconds}");

    lua.Register(
        "profile",
        [](lua_State* L) -> int {
            ServerHandler& s = Handler("profile");
            // Nil tells a script that nobody is signed in, which a table of blank fields would
            // not.
            if (!s.loggedInProfile) {
                lua_pushnil(L);
                return 1;
            }
            const UserProfile& p = *s.loggedInProfile;
            lua_createtable(L, 0, 7);
            SetField(L, "id", static_cast<lua_Integer>(p.ID));
            SetField(L, "name", p.Name);
            SetField(L, "email", p.Email);
            SetField(L, "followers", static_cast<lua_Integer>(p.FollowersCount));
            SetField(L, "following", static_cast<lua_Integer>(p.FollowingCount));
            SetField(L, "projects", static_cast<lua_Integer>(p.ProjectCount));
            SetField(L, "downloads", static_cast<lua_Integer>(p.TotalDownloads));
            return 1;
        },
        "profile(): nil, or the signed-in profile the service sent: {id=, name=, email=, "
        "followers=, following=, projects=, downloads=}");

    lua.Register(
        "achievements",
        [](lua_State* L) -> int {
            lua_newtable(L);
            auto* page = AchievementsUI::instance;
            if (!page) return 1;
            int i = 0;
            for (auto& r : page->rows) {
                // Empty slots are skipped without raising `i`, so the Lua list has no holes and
                // its length operator stays reliable.
                if (!r) continue;
                lua_createtable(L, 0, 6);
                SetField(L, "name", r->nameText);
                SetField(L, "description", r->descriptionText);
                SetField(L, "our", r->ourValueText);
                SetField(L, "needed", r->neededValueText);
                // The bar and the trophy keep their number and boolean types, while `our` and
                // `needed` are the texts shown on the page. Each lua_setfield pops its value, so
                // the row's table is on top again for the next one.
                lua_pushnumber(L, r->progressBarScale);
                lua_setfield(L, -2, "bar");
                lua_pushboolean(L, r->trophyShown);
                lua_setfield(L, -2, "trophy");
                lua_rawseti(L, -2, ++i);
            }
            return 1;
        },
        "achievements(): the rows of the achievements page: {name=, description=, our=, needed=, "
        "bar= 0..1, trophy=}");
}

}  // namespace bw
