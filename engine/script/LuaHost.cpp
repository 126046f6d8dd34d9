/*
 * Runs Lua scripts and lets them call C++ functions, called verbs. Register puts a verb in a
 * global whose closure carries a pointer to the stored function; Trampoline follows that pointer
 * and turns C++ exceptions into Lua errors. RunFile and RunString load a chunk and pass the load
 * result to Call, which runs it and reports a Status. The helpers in `lua` read arguments and
 * convert between Lua values and JSON text.
 */
#include "engine/script/LuaHost.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <lua.hpp>
#include <nlohmann/json.hpp>

#include "engine/platform/Log.h"

namespace bw {

namespace {
const char* kQuitMarker = "__boxwright_quit__";
}

LuaHost::LuaHost() : L_(luaL_newstate()) {
    luaL_openlibs(L_);
    Register(
        "quit",
        [this](lua_State* L) -> int {
            quitCode_ = static_cast<int>(luaL_optinteger(L, 1, 0));
            quitRequested_ = true;
            // quit leaves the script by raising an error with this text, which Call recognizes and
            // reports as Ok.
            lua_pushstring(L, kQuitMarker);
            return lua_error(L);
        },
        "quit(code): ends the script; the program exits with code");
    Register(
        "help",
        [this](lua_State* L) -> int {
            lua_newtable(L);
            int i = 1;
            for (auto& [n, u] : usage_) {
                lua_pushstring(L, u.empty() ? n.c_str() : u.c_str());
                lua_rawseti(L, -2, i++);
            }
            return 1;
        },
        "help(): list of every verb's usage line");
}

LuaHost::~LuaHost() { lua_close(L_); }

int LuaHost::Trampoline(lua_State* L) {
    auto* fn = static_cast<Verb*>(lua_touserdata(L, lua_upvalueindex(1)));
    std::string err;
    try {
        return (*fn)(L);
    } catch (const std::exception& e) {
        err = e.what();
    }
    // Raised outside the catch so Lua's own unwinding is not caught above.
    return luaL_error(L, "%s", err.c_str());
}

bool LuaHost::Register(const std::string& name, Verb fn, const std::string& usage,
                       Existing existing) {
    auto known =
        std::find_if(usage_.begin(), usage_.end(), [&](const auto& u) { return u.first == name; });
    if (known != usage_.end() && existing != Existing::Replace) {
        Log::Line("Verb '" + name + "' is already registered; the first one is kept");
        return false;
    }
    // Lua holds only the address of this element, so it must not move while the closure exists. A
    // replaced verb is left in the store, so a script that saved the old function can still call
    // it.
    verbsStore_.push_back(std::move(fn));
    lua_pushlightuserdata(L_, &verbsStore_.back());
    lua_pushcclosure(L_, &Trampoline, 1);
    lua_setglobal(L_, name.c_str());
    if (known != usage_.end())
        known->second = usage;
    else
        usage_.emplace_back(name, usage);
    return true;
}

Status LuaHost::Call(int loadStatus) {
    if (loadStatus != LUA_OK) {
        std::string msg = lua_tostring(L_, -1) ? lua_tostring(L_, -1) : "cannot load script";
        lua_pop(L_, 1);
        return Status::Fail(msg);
    }
    lua_getglobal(L_, "debug");
    lua_getfield(L_, -1, "traceback");
    lua_remove(L_, -2);
    // Puts the handler under the chunk, since lua_pcall wants its stack index: if the chunk was
    // alone at 1, it moves to 2 and traceback ends up at 1, which is `base`.
    lua_insert(L_, -2);
    int base = lua_gettop(L_) - 1;
    int st = lua_pcall(L_, 0, 0, base);
    if (st == LUA_OK) {
        lua_pop(L_, 1);
        return Status::Ok();
    }
    std::string msg = lua_tostring(L_, -1) ? lua_tostring(L_, -1) : "script error";
    lua_pop(L_, 2);
    // The handler appends a traceback, so the marker is searched for, not compared. Needing it as
    // well as the flag means that a different error after a caught quit still fails.
    if (quitRequested_ && msg.find(kQuitMarker) != std::string::npos) return Status::Ok();
    return Status::Fail(msg);
}

Status LuaHost::RunFile(const std::string& path) {
    int ls = luaL_loadfile(L_, path.c_str());
    return Call(ls);
}

Status LuaHost::RunString(const std::string& code, const std::string& chunkName) {
    int ls = luaL_loadbuffer(L_, code.data(), code.size(), chunkName.c_str());
    return Call(ls);
}

namespace lua {
double Number(lua_State* L, int idx) { return luaL_checknumber(L, idx); }
double OptNumber(lua_State* L, int idx, double def) { return luaL_optnumber(L, idx, def); }
int Int(lua_State* L, int idx) { return static_cast<int>(luaL_checkinteger(L, idx)); }
std::string String(lua_State* L, int idx) {
    size_t n = 0;
    const char* s = luaL_checklstring(L, idx, &n);
    return std::string(s, n);
}
std::string OptString(lua_State* L, int idx, const std::string& def) {
    if (lua_isnoneornil(L, idx)) return def;
    return String(L, idx);
}
// Follows Lua truthiness, so 0 and an empty string give true; nil or a missing argument gives def.
bool Bool(lua_State* L, int idx, bool def) {
    if (lua_isnoneornil(L, idx)) return def;
    return lua_toboolean(L, idx) != 0;
}
void PushString(lua_State* L, const std::string& s) { lua_pushlstring(L, s.data(), s.size()); }

namespace {
// Leaves one value on the stack. Integers are tested before is_number, which accepts them too, so
// they stay Lua integers. A null in an array leaves a hole, and a null member leaves no key.
void PushJsonValue(lua_State* L, const nlohmann::json& j) {
    luaL_checkstack(L, 4, "json too deep");
    if (j.is_null())
        lua_pushnil(L);
    else if (j.is_boolean())
        lua_pushboolean(L, j.get<bool>());
    else if (j.is_number_integer())
        lua_pushinteger(L, j.get<long long>());
    else if (j.is_number())
        lua_pushnumber(L, j.get<double>());
    else if (j.is_string())
        PushString(L, j.get<std::string>());
    else if (j.is_array()) {
        lua_createtable(L, static_cast<int>(j.size()), 0);
        int i = 1;
        for (auto& e : j) {
            PushJsonValue(L, e);
            lua_rawseti(L, -2, i++);
        }
    } else {
        lua_createtable(L, 0, static_cast<int>(j.size()));
        for (auto& [k, v] : j.items()) {
            PushJsonValue(L, v);
            lua_setfield(L, -2, k.c_str());
        }
    }
}

nlohmann::json ToJsonValue(lua_State* L, int idx, int depth) {
    // The pushes below would shift what a negative index means, so it is made absolute first.
    idx = lua_absindex(L, idx);
    // The limit also ends the walk of a table that contains itself.
    if (depth > 200) throw std::runtime_error("value nested too deeply");
    switch (lua_type(L, idx)) {
        case LUA_TBOOLEAN:
            return lua_toboolean(L, idx) != 0;
        case LUA_TNUMBER:
            if (lua_isinteger(L, idx)) return static_cast<long long>(lua_tointeger(L, idx));
            return lua_tonumber(L, idx);
        case LUA_TSTRING:
            return lua_tostring(L, idx);
        case LUA_TTABLE: {
            lua_Integer n = static_cast<lua_Integer>(lua_rawlen(L, idx));
            size_t count = 0;
            lua_pushnil(L);
            while (lua_next(L, idx)) {
                ++count;
                lua_pop(L, 1);
            }
            // A table is taken as an array when its length equals its number of keys: {1, 2} has 2
            // and 2, while {1, 2, x = 3} has 2 and 3 and becomes an object with keys "1", "2" and
            // "x". An empty table becomes an object.
            if (n > 0 && static_cast<size_t>(n) == count) {
                nlohmann::json a = nlohmann::json::array();
                for (lua_Integer i = 1; i <= n; ++i) {
                    lua_rawgeti(L, idx, i);
                    a.push_back(ToJsonValue(L, -1, depth + 1));
                    lua_pop(L, 1);
                }
                return a;
            }
            nlohmann::json o = nlohmann::json::object();
            lua_pushnil(L);
            while (lua_next(L, idx)) {
                // lua_tostring changes a number key in place, which would confuse lua_next, so it
                // works on a copy.
                lua_pushvalue(L, -2);
                std::string key = lua_tostring(L, -1);
                lua_pop(L, 1);
                o[key] = ToJsonValue(L, -1, depth + 1);
                lua_pop(L, 1);
            }
            return o;
        }
        default:
            // nil, functions and other types without a JSON form become null.
            return nullptr;
    }
}
}  // namespace

void PushJson(lua_State* L, const std::string& json) {
    auto j = nlohmann::json::parse(json, nullptr, false);
    // Malformed text gives nil, the same result as a JSON null.
    if (j.is_discarded()) {
        lua_pushnil(L);
        return;
    }
    PushJsonValue(L, j);
}

std::string ToJson(lua_State* L, int idx) { return ToJsonValue(L, idx, 0).dump(); }
}  // namespace lua

}  // namespace bw
