/*
 * Lets a Lua script act as the player. The input verbs read their arguments from the Lua stack,
 * check them and hand them to Input's Inject calls. Small helpers do the shared reading and raise
 * a Lua error naming the verb, so a refused coordinate or button does not reach Input. The finger
 * list is gathered and checked as a whole before it is passed on. One verb works the other way and
 * reports where a named control lies, so a script can aim the pointer at it.
 */
#include "engine/app/InputVerbs.h"

#include <cmath>
#include <lua.hpp>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/script/LuaHost.h"
#include "engine/ui/ControlRects.h"

namespace bw {

namespace {

// luaL_error does not return, so the cast runs on finite values alone. A NaN from script
// arithmetic such as 0/0 stops here instead of becoming a pointer position.
float Coordinate(lua_State* L, int idx, const char* verb) {
    double v = lua::Number(L, idx);
    if (!std::isfinite(v)) luaL_error(L, "%s: coordinates must be finite numbers", verb);
    return static_cast<float>(v);
}

// Reads x and y from the first two arguments. The braces fix the order of evaluation, so a bad x
// is reported before a bad y.
Vector2 Point(lua_State* L, const char* verb) {
    return {Coordinate(L, 1, verb), Coordinate(L, 2, verb)};
}

// A button that is left out or nil counts as 0, so pointer_down(10, 20) presses the left one.
int Button(lua_State* L, int idx, const char* verb) {
    lua_Integer b = luaL_optinteger(L, idx, 0);
    if (b < 0 || b > 4) luaL_error(L, "%s: button must be 0 (left), 1 (right) or 2 (middle)", verb);
    return static_cast<int>(b);
}

// A finger is {x, y} or {x = .., y = .., id = ..}; without an id it is numbered by its place.
Input::Finger ReadFinger(lua_State* L, int idx, int place) {
    // idx must be an absolute stack index: the lookups below push values, which would shift the
    // meaning of a negative one.
    Input::Finger f;
    f.id = place;
    lua_getfield(L, idx, "id");
    if (!lua_isnil(L, -1)) f.id = static_cast<int>(luaL_checkinteger(L, -1));
    lua_pop(L, 1);
    // A named field wins over a list slot: {5, 6, x = 9} gives x = 9 and takes y = 6 from slot 2.
    for (int axis = 0; axis < 2; ++axis) {
        lua_getfield(L, idx, axis == 0 ? "x" : "y");
        if (lua_isnil(L, -1)) {
            lua_pop(L, 1);
            lua_rawgeti(L, idx, axis + 1);
        }
        // Strings that read as numbers pass as well. place counts from 0, so the message adds 1 to
        // match Lua's numbering.
        if (!lua_isnumber(L, -1)) luaL_error(L, "touches: finger %d needs x and y", place + 1);
        double v = lua_tonumber(L, -1);
        if (!std::isfinite(v)) luaL_error(L, "touches: coordinates must be finite numbers");
        (axis == 0 ? f.position.x : f.position.y) = static_cast<float>(v);
        lua_pop(L, 1);
    }
    return f;
}

}  // namespace

void RegisterInputVerbs(LuaHost& lua) {
    lua.Register(
        "pointer_down",
        [](lua_State* L) -> int {
            Input::InjectPointerDown(Point(L, "pointer_down"), Button(L, 3, "pointer_down"));
            return 0;
        },
        "pointer_down(x, y[, button]): moves the pointer to screen pixels (x, y) and presses");
    lua.Register(
        "pointer_move",
        [](lua_State* L) -> int {
            Input::InjectPointerMove(Point(L, "pointer_move"));
            return 0;
        },
        "pointer_move(x, y): moves the pointer to screen pixels (x, y)");
    lua.Register(
        "pointer_up",
        [](lua_State* L) -> int {
            Input::InjectPointerUp(Point(L, "pointer_up"), Button(L, 3, "pointer_up"));
            return 0;
        },
        "pointer_up(x, y[, button]): moves the pointer to (x, y) and releases");
    lua.Register(
        "wheel",
        [](lua_State* L) -> int {
            double d = lua::Number(L, 1);
            if (!std::isfinite(d)) return luaL_error(L, "wheel: notches must be a finite number");
            Input::InjectWheel(static_cast<float>(d));
            return 0;
        },
        "wheel(d): turns the wheel d notches (positive away from the player)");
    lua.Register(
        "key",
        [](lua_State* L) -> int {
            std::string name = lua::String(L, 1);
            // An unknown name normalises to an empty string, so a misspelt key raises an error in
            // the script.
            if (Input::NormalizeKeyName(name).empty())
                return luaL_error(L, "key: unknown key '%s'", name.c_str());
            // key("space") injects the press alone; the release takes a second call, key("space",
            // false).
            Input::InjectKey(name, lua::Bool(L, 2, true));
            return 0;
        },
        "key(name, down): presses (down true, the default) or releases a key by name, e.g. "
        "\"space\"");
    lua.Register(
        "type_text",
        [](lua_State* L) -> int {
            Input::InjectText(lua::String(L, 1));
            return 0;
        },
        "type_text(text): types text (UTF-8) into the focused text field in the next frame");
    lua.Register(
        "touches",
        [](lua_State* L) -> int {
            luaL_checktype(L, 1, LUA_TTABLE);
            std::vector<Input::Finger> fingers;
            lua_Integer n = luaL_len(L, 1);
            for (lua_Integer i = 1; i <= n; ++i) {
                lua_rawgeti(L, 1, i);
                if (!lua_istable(L, -1))
                    return luaL_error(L, "touches: finger %d must be a table {x, y}", int(i));
                // The finger's table is on top of the stack here, so lua_gettop yields its
                // absolute index.
                fingers.push_back(ReadFinger(L, lua_gettop(L), static_cast<int>(i - 1)));
                lua_pop(L, 1);
            }
            // Runs after default ids are filled in, so a given id can clash with a place number:
            // in {{x = 1, y = 2, id = 1}, {3, 4}} the second finger also gets 1, and the call is
            // refused.
            for (size_t a = 0; a < fingers.size(); ++a)
                for (size_t b = a + 1; b < fingers.size(); ++b)
                    if (fingers[a].id == fingers[b].id)
                        return luaL_error(L, "touches: finger id %d given twice", fingers[a].id);
            Input::InjectTouches(fingers);
            return 0;
        },
        "touches{{x, y}, ...}: the fingers on the screen from the next frame; {} lifts them all");
    lua.Register(
        "control_rect",
        [](lua_State* L) -> int {
            auto r = ControlRects::shared().Find(lua::String(L, 1));
            if (!r) {
                lua_pushnil(L);
                return 1;
            }
            Vector2 p = r->position();
            lua_createtable(L, 0, 6);
            // After the push the value is on top and the table just below it, hence -2.
            // lua_setfield pops the value, which leaves the table on top as the result.
            auto field = [L](const char* k, float v) {
                lua_pushnumber(L, v);
                lua_setfield(L, -2, k);
            };
            field("x", p.x);
            field("y", p.y);
            field("left", r->min.x);
            field("bottom", r->min.y);
            field("width", r->size.x);
            field("height", r->size.y);
            return 1;
        },
        "control_rect(name): {x, y (pivot point), left, bottom, width, height} of a named control, "
        "or nil");
}

}  // namespace bw
