#pragma once
#include <functional>
#include <list>
#include <string>
#include <vector>

#include "engine/platform/Result.h"

struct lua_State;

namespace bw {

/// The Lua 5.4 host of the automation console. Subsystems register their verbs as global
/// functions; each verb reads its arguments and pushes its results with the Lua C API.
class LuaHost {
public:
    LuaHost();
    ~LuaHost();
    LuaHost(const LuaHost&) = delete;
    LuaHost& operator=(const LuaHost&) = delete;

    lua_State* L() const { return L_; }

    /// A verb: gets the Lua state, returns the number of results it pushed. Throwing
    /// std::exception turns into a Lua error with its message.
    using Verb = std::function<int(lua_State*)>;
    /// Whether `Register` may take the place of a verb of the same name.
    enum class Existing { Refuse, Replace };
    /// Defines the global function `name`; `usage` is a one-line description for `help()`. A
    /// name already registered keeps its verb (logged, returns false) unless `existing` is
    /// `Replace`, so two subsystems cannot silently take each other's verb.
    bool Register(const std::string& name, Verb fn, const std::string& usage = "",
                  Existing existing = Existing::Refuse);
    /// Runs a script file. On error: the message with file and line. A `quit(code)` ends the
    /// script early with success and sets `quitCode`.
    Status RunFile(const std::string& path);
    Status RunString(const std::string& code, const std::string& chunkName = "=(string)");

    bool quitRequested() const { return quitRequested_; }
    int quitCode() const { return quitCode_; }
    /// Names and usage lines of every verb, in registration order.
    const std::vector<std::pair<std::string, std::string>>& verbs() const { return usage_; }

private:
    Status Call(int loadStatus);
    static int Trampoline(lua_State* L);
    lua_State* L_;
    std::list<Verb> verbsStore_;
    std::vector<std::pair<std::string, std::string>> usage_;
    bool quitRequested_ = false;
    int quitCode_ = 0;
};

/// Argument helpers for verbs.
namespace lua {
double Number(lua_State* L, int idx);
double OptNumber(lua_State* L, int idx, double def);
int Int(lua_State* L, int idx);
std::string String(lua_State* L, int idx);
std::string OptString(lua_State* L, int idx, const std::string& def);
bool Bool(lua_State* L, int idx, bool def = false);
void PushString(lua_State* L, const std::string& s);
/// Pushes a JSON text as a Lua value (tables for objects and arrays).
void PushJson(lua_State* L, const std::string& json);
/// Turns the Lua value at idx into JSON text (tables with keys 1..n become arrays).
std::string ToJson(lua_State* L, int idx);
}  // namespace lua

}  // namespace bw
