/*
 * Registers Lua verbs that drive the editor from scripts. The pointer verbs turn world points into
 * screen points through the editor's camera and queue them in `Input`, so the normal click
 * handling acts on them when frames run; `tap` also runs those frames. `tool` sets the tool bar
 * directly, `selected` reads the settings panel and the click controller, and `camera` wraps the
 * Lua function that already has that name. The verbs look up the editor, tool bar and panel
 * through their static instances on each call, so these need not exist at registration.
 */
#include "game/editor/EditorVerbs.h"

#include <algorithm>
#include <cctype>
#include <lua.hpp>
#include <stdexcept>
#include <string>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/script/LuaHost.h"
#include "game/core/Part.h"
#include "game/editor/ClickController.h"
#include "game/editor/PartSettings.h"
#include "game/editor/ToolUI.h"
#include "game/editor/tools/ToolTable.h"
#include "game/shell/RadioButtons.h"

namespace bw {

namespace {

// The lambda takes `unsigned char` because `std::tolower` is undefined for negative values, which
// a plain `char` can hold for bytes outside ASCII.
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// Throws when there is no editor, so callers can use the reference unchecked; `verb` puts the Lua
// name at the front of the message.
ClickController& Editor(const char* verb) {
    if (!ClickController::instance)
        throw std::runtime_error(std::string(verb) + ": no editor in the scene");
    return *ClickController::instance;
}

/// The input-space screen point of a world point, as the pointer would report it.
Vector2 ScreenOf(const char* verb, lua_State* L) {
    double x = luaL_checknumber(L, 1), y = luaL_checknumber(L, 2);
    ClickController& cc = Editor(verb);
    Camera* cam = cc.camera.get();
    if (!cam) throw std::runtime_error(std::string(verb) + ": the editor has no camera");
    // The depth passed in is the editor's `Z`, which matters with a perspective camera: there the
    // same x and y land elsewhere on screen at another depth.
    Vector3 s = cam->WorldToScreenPoint({static_cast<float>(x), static_cast<float>(y), cc.Z});
    Vector2 screen = Input::screenSize();
    // Rescales from the camera's pixels to the input's when the two sizes differ: x = 200 on a
    // camera 800 pixels wide becomes 400 on an input screen 1600 wide. With no input size known,
    // the camera's pixels are used as they are.
    if (screen.x > 0 && screen.y > 0)
        s = {s.x * screen.x / cam->pixelWidth(), s.y * screen.y / cam->pixelHeight(), s.z};
    return {s.x, s.y};
}

// Calls the Lua global `frames`, looked up each time. Without such a function nothing runs, and
// injected pointer events just wait for the next frame.
void RunFrames(lua_State* L, int n) {
    lua_getglobal(L, "frames");
    if (!lua_isfunction(L, -1)) {
        lua_pop(L, 1);
        return;
    }
    lua_pushinteger(L, n);
    lua_call(L, 1, 0);
}

/// "tool(...): picks a tool (move, erase, ... or 0..7) with its choice (draw: polygon/...; ...)"
std::string ToolUsage() {
    std::string names, choices;
    int count = ToolButtonCount();
    for (int i = 0; i < count; ++i) {
        const ToolRow& row = *ToolButtonRow(i);
        // `front()` requires each tool button's row to have at least one Lua name; the first one
        // is what the help shows.
        names += row.luaNames.front() + ", ";
        if (row.choices.empty()) continue;
        if (!choices.empty()) choices += "; ";
        choices += row.luaNames.front() + ":";
        for (size_t c = 0; c < row.choices.size(); ++c)
            choices += (c ? "/" : " ") + std::string(row.choices[c].luaName);
    }
    // Drops the trailing ", " left by the loop.
    if (names.size() >= 2) names.resize(names.size() - 2);
    return "tool(name or index[, choice]): picks a tool (" + names + " or 0.." +
           std::to_string(count - 1) + ") with its choice (" + choices + "); returns the tool mode";
}

// Leaves one new table on the Lua stack. Each `lua_setfield` pops the value just pushed, so the
// table is back on top before the next push.
void PushState(lua_State* L, ClickController& cc) {
    lua_createtable(L, 0, 8);
    Vector3 p = cc.transform().position();
    lua_pushnumber(L, p.x);
    lua_setfield(L, -2, "x");
    lua_pushnumber(L, p.y);
    lua_setfield(L, -2, "y");
    lua_pushnumber(L, p.z);
    lua_setfield(L, -2, "z");
    lua_pushnumber(L, cc.zoom);
    lua_setfield(L, -2, "zoom");
    lua_pushboolean(L, !cc.camera || cc.camera->orthographic);
    lua_setfield(L, -2, "orthographic");
    Part* f = cc.followingPart.get();
    // 0 covers both no followed part and a followed part without data.
    lua_pushinteger(L, f && f->partData ? f->partData->pid : 0);
    lua_setfield(L, -2, "following");
    lua_createtable(L, 2, 0);
    lua_pushnumber(L, cc.velocity2D.x);
    lua_rawseti(L, -2, 1);
    lua_pushnumber(L, cc.velocity2D.y);
    lua_rawseti(L, -2, 2);
    lua_setfield(L, -2, "velocity");
}

}  // namespace

void RegisterEditorVerbs(LuaHost& lua, Scene& /*scene*/) {
    lua.Register(
        "tool",
        [](lua_State* L) {
            ToolUI* ui = ToolUI::instance;
            if (!ui) throw std::runtime_error("tool: no tool bar in the scene");
            int count = ToolButtonCount();
            int index = -1;
            // `lua_type` is used because `lua_isnumber` also accepts numeric strings; here the
            // string "3" is looked up as a name.
            if (lua_type(L, 1) == LUA_TNUMBER) {
                index = static_cast<int>(lua_tointeger(L, 1));
                if (index < 0 || index >= count)
                    throw std::runtime_error("tool: index must be 0.." + std::to_string(count - 1));
            } else {
                std::string name = Lower(luaL_checkstring(L, 1));
                const ToolRow* row = ToolRowNamed(name);
                index = row ? ToolButtonOf(*row) : -1;
                if (index < 0) throw std::runtime_error("tool: no tool named '" + name + "'");
            }
            const ToolRow& row = *ToolButtonRow(index);
            // The choice is checked completely before anything changes, so a wrong one leaves both
            // the tool and its old choice in place.
            if (!lua_isnoneornil(L, 2)) {
                // Only the script's text is lowered, so the names in the tool table must be lower
                // case to match.
                std::string choice = Lower(luaL_checkstring(L, 2));
                int c = -1;
                for (size_t k = 0; k < row.choices.size(); ++k)
                    if (choice == row.choices[k].luaName) c = static_cast<int>(k);
                if (c < 0)
                    throw std::runtime_error("tool: no choice '" + choice + "' for this tool");
                // `choiceButtons` is indexed by tool button and may be shorter than the tool list
                // or hold an empty entry; both cases end in the error below.
                RadioButtons* group = static_cast<size_t>(index) < ui->choiceButtons.size()
                                          ? ui->choiceButtons[static_cast<size_t>(index)].get()
                                          : nullptr;
                if (!group)
                    throw std::runtime_error("tool: the tool bar has no choices for this tool");
                // Set before `SetUsing`, so the tool is picked with its new choice already in
                // place.
                group->selected = c;
            }
            ui->SetUsing(index);
            lua_pushstring(L, ToolModeName(ui->toolMode));
            return 1;
        },
        ToolUsage());

    lua.Register(
        "press_at",
        [](lua_State* L) {
            Vector2 s = ScreenOf("press_at", L);
            Input::InjectPointerDown(s);
            return 0;
        },
        "press_at(x, y): presses the pointer at a world point (seen by the next frame)");
    lua.Register(
        "drag_to",
        [](lua_State* L) {
            Vector2 s = ScreenOf("drag_to", L);
            Input::InjectPointerMove(s);
            return 0;
        },
        "drag_to(x, y): moves the pointer to a world point (seen by the next frame)");
    lua.Register(
        "release_at",
        [](lua_State* L) {
            Vector2 s = ScreenOf("release_at", L);
            Input::InjectPointerUp(s);
            return 0;
        },
        "release_at(x, y): releases the pointer at a world point (seen by the next frame)");
    lua.Register(
        "tap",
        [](lua_State* L) {
            Vector2 s = ScreenOf("tap", L);
            Input::InjectPointerDown(s);
            Input::InjectPointerUp(s);
            // Press and release are both queued by now; running the frames here lets the editor
            // handle the tap before the script goes on.
            RunFrames(L, 2);
            return 0;
        },
        "tap(x, y): a quick press and release at a world point; runs the two frames it takes");

    lua.Register(
        "selected",
        [](lua_State* L) {
            // The first part found wins: the panel's focus, then the controller's selected part,
            // then the one it holds.
            Part* p = PartSettings::instance ? PartSettings::instance->focusPart.get() : nullptr;
            if (auto* cc = ClickController::instance; cc && !p) p = cc->selectedPart.get();
            if (auto* cc = ClickController::instance; cc && !p) p = cc->holdingPart.get();
            if (!p || !p->partData) {
                lua_pushnil(L);
                return 1;
            }
            lua_pushinteger(L, p->partData->pid);
            return 1;
        },
        "selected(): pid of the part whose settings panel is open, else of the part held, else "
        "nil");

    // The engine's camera{...} places a bare camera; with the editor the zoom must follow too.
    lua_getglobal(lua.L(), "camera");
    // The existing function must be fetched before `Register` replaces the global. The registry
    // reference keeps it alive for the new verb; `luaL_ref` pops it, so only the other branch
    // needs the pop below.
    int engineCamera =
        lua_isfunction(lua.L(), -1) ? luaL_ref(lua.L(), LUA_REGISTRYINDEX) : LUA_NOREF;
    if (engineCamera == LUA_NOREF) lua_pop(lua.L(), 1);
    lua.Register(
        "camera",
        [engineCamera](lua_State* L) {
            ClickController& cc = Editor("camera");
            if (lua_istable(L, 1)) {
                if (engineCamera != LUA_NOREF) {
                    lua_rawgeti(L, LUA_REGISTRYINDEX, engineCamera);
                    lua_pushvalue(L, 1);
                    lua_call(L, 1, 0);
                    // The earlier function may have changed the camera's size, so the zoom is read
                    // back from it, limited to 1..40.
                    if (cc.camera) cc.zoom = std::clamp(cc.camera->orthographicSize, 1.f, 40.f);
                }
                // An explicit `zoom` is applied last and so overrides the size read back above;
                // `zoom=60` gives 40.
                lua_getfield(L, 1, "zoom");
                if (lua_isnumber(L, -1))
                    cc.zoom = std::clamp(static_cast<float>(lua_tonumber(L, -1)), 1.f, 40.f);
                lua_pop(L, 1);
                // Writing the limited value back keeps the camera and the controller's zoom equal
                // even when the size was out of range.
                if (cc.camera) cc.camera->orthographicSize = cc.zoom;
            }
            PushState(L, cc);
            return 1;
        },
        "camera() or camera{x=, y=, zoom=, size=, perspective=, background=}: the editor view "
        "{x, y, z, zoom, orthographic, following=pid or 0, velocity={x, y}}; a table moves it "
        "first",
        LuaHost::Existing::Replace);
}

}  // namespace bw
