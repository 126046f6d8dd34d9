#pragma once
#include <chrono>
#include <lua.hpp>
#include <stdexcept>
#include <string>

#include "engine/script/LuaHost.h"
#include "game/online/client/ServerHandler.h"

// What the online verbs share: the client, table fields and waiting for the service.
namespace bw::online_verbs {

inline ServerHandler& Handler(const char* verb) {
    auto* s = ServerHandler::instance;
    if (!s) throw std::runtime_error(std::string(verb) + ": the game has no service client");
    return *s;
}

inline void SetField(lua_State* L, const char* k, const std::string& v) {
    lua::PushString(L, v);
    lua_setfield(L, -2, k);
}

inline void SetField(lua_State* L, const char* k, lua_Integer v) {
    lua_pushinteger(L, v);
    lua_setfield(L, -2, k);
}

inline void RunFrames(lua_State* L, int n) {
    lua_getglobal(L, "frames");
    lua_pushinteger(L, n);
    lua_call(L, 1, 0);
}

/// Runs frames (completions run where they would in play) until no request is in flight, for at
/// most `seconds` of real time; true when all finished.
inline bool WaitNet(lua_State* L, double seconds) {
    ServerHandler& s = Handler("wait");
    auto until = std::chrono::steady_clock::now() +
                 std::chrono::milliseconds(static_cast<long long>(seconds * 1000));
    while (s.InFlight() > 0 && std::chrono::steady_clock::now() < until) {
        s.WaitForReplies(5);
        RunFrames(L, 1);
    }
    return s.InFlight() == 0;
}

}  // namespace bw::online_verbs
