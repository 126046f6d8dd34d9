/*
 * Runs short Lua scripts through the host and checks what crosses the border in both directions:
 * arguments, results, errors, the quit code and JSON. A test registers C++ callables as verbs,
 * runs a script that calls them, then reads the returned Status or the locals its verbs wrote to.
 * Many checks sit inside the script as Lua asserts, whose failure comes back as a failed Status.
 */
#include <gtest/gtest.h>

#include <lua.hpp>
#include <stdexcept>

#include "engine/script/LuaHost.h"

namespace bw {
namespace {

TEST(LuaHost, VerbsTakeArgumentsAndReturnValues) {
    LuaHost host;
    double sum = 0;
    // A verb follows Lua's C function convention: arguments are read by stack index from 1,
    // results are pushed, and the return value says how many were pushed.
    host.Register("add", [&](lua_State* L) {
        sum = lua::Number(L, 1) + lua::Number(L, 2);
        lua_pushnumber(L, sum);
        return 1;
    });
    ASSERT_TRUE(host.RunString("assert(add(2, 3) == 5)"));
    EXPECT_EQ(sum, 5);
}

TEST(LuaHost, ErrorsNameTheChunkAndLine) {
    LuaHost host;
    // The return type is spelled out because a body that just throws would otherwise be deduced as
    // void.
    host.Register("boom", [](lua_State*) -> int { throw std::runtime_error("no such part"); });
    // The leading = makes Lua use the rest of the name as it stands in messages, and boom() is on
    // the second line, hence script.lua:2: below.
    Status s = host.RunString("local x = 1\nboom()", "=script.lua");
    ASSERT_FALSE(s.ok());
    EXPECT_NE(s.error.find("script.lua:2:"), std::string::npos) << s.error;
    EXPECT_NE(s.error.find("no such part"), std::string::npos) << s.error;

    Status syntax = host.RunString("x = = 1", "=bad.lua");
    ASSERT_FALSE(syntax.ok());
    EXPECT_NE(syntax.error.find("bad.lua:1:"), std::string::npos) << syntax.error;
}

TEST(LuaHost, QuitEndsTheScriptWithItsCode) {
    LuaHost host;
    bool after = false;
    host.Register("mark", [&](lua_State*) {
        after = true;
        return 0;
    });
    // quit stops the script before mark() runs, yet the run counts as a success, not an error.
    Status s = host.RunString("quit(3)\nmark()");
    EXPECT_TRUE(s.ok()) << s.error;
    EXPECT_TRUE(host.quitRequested());
    EXPECT_EQ(host.quitCode(), 3);
    EXPECT_FALSE(after);
}

TEST(LuaHost, AVerbOfTheSameNameIsRefusedUnlessReplacingIsAsked) {
    LuaHost host;
    auto answer = [](int n) {
        return [n](lua_State* L) {
            lua_pushinteger(L, n);
            return 1;
        };
    };
    ASSERT_TRUE(host.Register("answer", answer(1), "answer(): first"));
    EXPECT_FALSE(host.Register("answer", answer(2), "answer(): second"));
    EXPECT_TRUE(host.RunString("assert(answer() == 1, 'refused verb replaced the first')").ok());
    // A refused registration must leave the help text alone as well as the function.
    EXPECT_TRUE(host.RunString("assert(help()[3] == 'answer(): first')").ok());
    // Built-in verbs are guarded too.
    EXPECT_FALSE(host.Register("quit", answer(3)));
    // Had the refused verb taken over quit, the code would not become 4. The runs below also show
    // that the host still accepts scripts after a quit.
    EXPECT_TRUE(host.RunString("quit(4)").ok());
    EXPECT_EQ(host.quitCode(), 4);

    EXPECT_TRUE(
        host.Register("answer", answer(5), "answer(): replaced", LuaHost::Existing::Replace));
    EXPECT_TRUE(host.RunString("assert(answer() == 5)").ok());
    // Replacing keeps the entry's place in the help list and adds no second one.
    EXPECT_TRUE(host.RunString("assert(#help() == 3 and help()[3] == 'answer(): replaced')").ok());
}

TEST(LuaHost, JsonRoundTrip) {
    LuaHost host;
    std::string seen;
    host.Register("give", [](lua_State* L) {
        // The pid is too large for a float to hold exactly, so it shows that whole numbers keep
        // their digits.
        lua::PushJson(L,
                      R"({"pid": 123456789, "pos": [1.5, -2], "name": "Wood Beam", "on": true})");
        return 1;
    });
    host.Register("take", [&](lua_State* L) {
        seen = lua::ToJson(L, 1);
        return 0;
    });
    ASSERT_TRUE(
        host.RunString("local t = give(); assert(t.pid == 123456789 and t.pos[2] == -2 and t.name "
                       "== 'Wood Beam' and t.on)\n"
                       "take({1, 2, {a = 'b'}})"));
    // A table with consecutive entries from 1 is written as an array, and one with named keys as
    // an object.
    EXPECT_EQ(seen, R"([1,2,{"a":"b"}])");
}

}  // namespace
}  // namespace bw
