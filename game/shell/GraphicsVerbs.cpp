#include "game/shell/GraphicsVerbs.h"

#include <lua.hpp>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/script/LuaHost.h"
#include "game/shell/CanvasController.h"
#include "game/shell/GraphicSettings.h"
#include "game/shell/SlidingWindow.h"

namespace bw {

namespace {
GraphicSettings& Window() {
    if (!GraphicSettings::instance) throw std::runtime_error("no graphics settings in this scene");
    return *GraphicSettings::instance;
}
}  // namespace

void RegisterGraphicsVerbs(LuaHost& lua) {
    lua.Register(
        "graphics",
        [](lua_State* L) {
            GraphicSettings& g = Window();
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
}

}  // namespace bw
