/*
 * Gives Lua scripts a set of verbs that read and drive the graphics window, the adverts, the view
 * window and the start screen. Each verb looks up its component through a static instance when it
 * is called, so the verbs can be registered before those components exist. The reading verbs
 * gather their values into a JSON object and push it as their single result. The graphics and
 * advert verbs throw when their component is missing, while `view` and `start_screen` report
 * false, empty or zero values instead.
 */
#include "game/shell/GraphicsVerbs.h"

#include <lua.hpp>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/script/LuaHost.h"
#include "game/shell/AdManager.h"
#include "game/shell/CanvasController.h"
#include "game/shell/EnvironmentSelector.h"
#include "game/shell/GraphicSettings.h"
#include "game/shell/ProjectionKey.h"
#include "game/shell/RecordingAdvertKit.h"
#include "game/shell/SceneLoader.h"
#include "game/shell/SlidingWindow.h"
#include "game/shell/TextLabel.h"
#include "game/shell/UIButton.h"
#include "game/shell/ViewPanel.h"

namespace bw {

namespace {
// Throws rather than returning null, so the graphics verbs can use the reference unchecked and
// stop before they change a setting.
GraphicSettings& Window() {
    if (!GraphicSettings::instance) throw std::runtime_error("no graphics settings in this scene");
    return *GraphicSettings::instance;
}

AdManager& Ads() {
    if (!AdManager::instance) throw std::runtime_error("no advertisement service in this scene");
    return *AdManager::instance;
}

// The `record` key is present only with the recording kit, so a script has to test for it before
// indexing into it.
nlohmann::json AdsJson(const AdManager& a) {
    // The cast gives null both for a missing kit and for a kit of another type, which is why the
    // label below tests `a.kit` first to tell "none" from "platform".
    auto* rec = dynamic_cast<RecordingAdvertKit*>(a.kit.get());
    nlohmann::json out = {{"kit", !a.kit ? "none"
                                  : rec  ? "recording"
                                         : "platform"},
                          {"started", a.started},
                          {"bannerWanted", a.bannerShown},
                          {"banner", a.banner != nullptr},
                          {"interstitialLoaded", a.interstitial && a.interstitial->IsLoaded()},
                          {"interstitialsRequested", a.interstitialsRequested},
                          {"interstitialsShown", a.interstitialsShown},
                          {"log", a.eventLog}};
    if (rec) {
        const auto& r = *rec->record;
        out["record"] = {{"initialised", r.initialised},
                         {"bannersMade", r.bannersMade},
                         {"bannerShows", r.bannerShows},
                         {"bannerHides", r.bannerHides},
                         {"bannerVisible", r.bannerVisible},
                         {"interstitialsMade", r.interstitialsMade},
                         {"interstitialShows", r.interstitialShows},
                         {"onScreen", r.onScreen != nullptr}};
    }
    return out;
}
}  // namespace

// `scene` is captured by reference for `start_screen`, so it must outlive the registered verbs.
void RegisterGraphicsVerbs(LuaHost& lua, Scene& scene) {
    lua.Register(
        "graphics",
        [](lua_State* L) {
            GraphicSettings& g = Window();
            // The two button sizes use different units: the window holds a factor and the store
            // holds 100 for the usual size, so 1 here matches 100 under `stored`. `applied` is 0
            // without a canvas controller, and may differ from `quality` while a choice waits to
            // be applied.
            nlohmann::json out = {
                {"quality", g.quality},
                {"buttonSize", g.buttonSize},
                {"stored",
                 {{"quality", GraphicSettings::StoredQuality()},
                  {"buttonSize", GraphicSettings::StoredButtonSize()}}},
                {"applied",
                 CanvasController::instance ? CanvasController::instance->qualityLevel : 0},
                {"open", g.ourWindow && g.ourWindow->shown()},
                {"applyShown", g.applyButton && g.applyButton->shown()}};
            lua::PushJson(L, out.dump());
            return 1;
        },
        "graphics() -> {quality, buttonSize, stored = {quality, buttonSize}, applied, open, "
        "applyShown}: the window's choices, the store, the level in force");
    lua.Register(
        "set_graphics",
        [](lua_State* L) {
            luaL_checktype(L, 1, LUA_TTABLE);
            GraphicSettings& g = Window();
            lua_getfield(L, 1, "quality");
            // A field left out of the table keeps the window's present choice, which
            // `ApplySettings` then stores and applies along with the one given.
            if (!lua_isnil(L, -1)) g.SetGraphicsQuality(static_cast<float>(lua::Number(L, -1)));
            lua_pop(L, 1);
            lua_getfield(L, 1, "buttonSize");
            if (!lua_isnil(L, -1)) g.SetButtonSize(static_cast<float>(lua::Number(L, -1)));
            lua_pop(L, 1);
            g.ApplySettings();
            return 0;
        },
        "set_graphics{quality=, buttonSize=}: chooses in the graphics window and applies, as "
        "its Apply button does");
    lua.Register(
        "ads",
        [](lua_State* L) {
            lua::PushJson(L, AdsJson(Ads()).dump());
            return 1;
        },
        "ads() -> {kit, started, bannerWanted, banner, interstitialLoaded, "
        "interstitialsRequested, interstitialsShown, log, record}: the advertisement service");
    lua.Register(
        "ads_fake",
        [](lua_State*) {
            // Ownership of the kit passes to the service; `ads` and `ads_close` later recognise it
            // by its type.
            Ads().UseKit(std::make_unique<RecordingAdvertKit>());
            return 0;
        },
        "ads_fake(): gives the advertisement service a kit that shows nothing but records");
    lua.Register(
        "ads_interstitial",
        [](lua_State*) {
            Ads().LoadInterstitial();
            return 0;
        },
        "ads_interstitial(): shows the full-screen advert when one has loaded");
    lua.Register(
        "ads_close",
        [](lua_State*) {
            AdManager& a = Ads();
            // With a platform kit, or none, the cast gives null and the verb does nothing.
            if (auto* rec = dynamic_cast<RecordingAdvertKit*>(a.kit.get()))
                RecordingAdvertKit::CloseShown(*rec->record);
            return 0;
        },
        "ads_close(): the player closes the recording kit's full-screen advert");
    lua.Register(
        "view",
        [](lua_State* L) {
            auto* v = ViewPanel::instance;
            auto* e = EnvironmentSelector::instance;
            // Each pointer is tested before it is followed, and `perspectiveOn` before it is
            // called, because calling an empty std::function throws.
            nlohmann::json out = {
                {"open", v && v->ourWindow && v->ourWindow->shown()},
                {"perspective", v && v->perspectiveOn && v->perspectiveOn()},
                {"key", PerspectiveSwitcher::kKey},
                {"environment", e && e->ourButtonText ? e->ourButtonText->text : std::string()},
                {"environments", e && e->optionsShown()}};
            lua::PushJson(L, out.dump());
            return 1;
        },
        "view() -> {open, perspective, key, environment, environments}: the view window, the "
        "projection wanted and the environment drop-down");
    lua.Register(
        "start_screen",
        [&scene](lua_State* L) {
            // The argument is optional: without a table the verb only reports, and a missing
            // `show` counts as false.
            if (lua_istable(L, 1)) {
                lua_getfield(L, 1, "show");
                bool show = lua_toboolean(L, -1);
                lua_pop(L, 1);
                // An existing start screen is kept, so repeating show=true does not build a second
                // one.
                if (show && !SceneLoader::instance) SceneLoader::Build(scene);
            }
            // Read after the possible build, so that the answer can describe a screen put up by
            // this same call.
            auto* s = SceneLoader::instance;
            nlohmann::json out = {
                {"shown", s != nullptr},
                {"text", s && s->loadingText ? s->loadingText->text : std::string()},
                {"opacity", s ? s->LoadingOpacity() : 0.0f},
                {"elapsed", s ? s->elapsed : 0.0f}};
            lua::PushJson(L, out.dump());
            return 1;
        },
        "start_screen{show=} -> {shown, text, opacity, elapsed}: the start screen (show=true "
        "puts it up as a start without a script does)");
}

}  // namespace bw
