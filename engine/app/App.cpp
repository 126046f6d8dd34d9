/*
 * Ties the scene, the frontend and the Lua console together and drives the game frame by frame.
 * Scripted, counted and open-ended runs all advance through `StepFrame`, which polls the frontend,
 * steps the scene and presents the picture. Stopping is cooperative: the frame loops look at
 * `quit_` and the signal flag between frames. A signal that comes during a script also plants a
 * Lua hook that raises an error inside it, and `Run` turns the way the run ended into an exit
 * code.
 */
#include "engine/app/App.h"

#include <chrono>
#include <csignal>
#include <lua.hpp>
#include <thread>

#include "engine/app/EngineVerbs.h"
#include "engine/app/InputVerbs.h"
#include "engine/input/Input.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Settings.h"

namespace bw {

// Set by the first App constructed and cleared by that same one; a second App alive beside it
// leaves the pointer alone.
App* App::instance = nullptr;

namespace {
volatile std::sig_atomic_t gSignalled = 0;
// Non-null only while `Run` is inside the script file, so the handler plants its hook only when
// there is a script to stop.
lua_State* gScriptState = nullptr;

// Raised inside the running script so a pure Lua loop stops as well as one waiting in frames().
void StopScriptHook(lua_State* L, lua_Debug*) {
    // The hook comes off first, or it would fire again on the next instruction executed after the
    // error.
    lua_sethook(L, nullptr, 0, 0);
    luaL_error(L, "stopped by signal %d", static_cast<int>(gSignalled));
}

// Only sets flags: whatever the game is writing finishes first, so no file is left half-written.
// lua_sethook is the one Lua call that may be made from a signal handler.
void OnSignal(int sig) {
    gSignalled = sig;
    if (gScriptState)
        lua_sethook(gScriptState, StopScriptHook, LUA_MASKCALL | LUA_MASKRET | LUA_MASKCOUNT, 1);
}
}  // namespace

App::App(AppOptions o) : options(std::move(o)), scene(std::make_unique<Scene>()) {
    if (!instance) instance = this;
    frontend = std::make_unique<Frontend>();
    RegisterBaseVerbs();
    RegisterEngineVerbs(*this);
    RegisterInputVerbs(lua);
}

App::~App() {
    // Explicit order: left to the members' reverse declaration order, the frontend and the Lua
    // state would go before the scene. Here the scene is destroyed while both still exist and
    // `instance` is still set.
    scene.reset();
    frontend.reset();
    if (instance == this) instance = nullptr;
}

Status App::InitPlatform(const std::string& exePath, const std::string& sourceDataDir) {
    // Folders are settled first, because the log and settings paths below are asked of `Paths`.
    Status s = Paths::Configure(options.dataDir, exePath, sourceDataDir);
    if (!s) return s;
    if (!Log::OpenFile(Paths::logFile()))
        return Status::Fail("cannot write log file " + Paths::logFile());
    Settings::Open(Files::Join(Paths::configPath(), "settings.json"));
    return Status::Ok();
}

void App::RegisterBaseVerbs() {
    lua.Register(
        "frames",
        [this](lua_State* L) -> int {
            lua_Integer n = luaL_optinteger(L, 1, 1);
            if (n < 0) return luaL_error(L, "frames: count must not be negative");
            RunFrames(static_cast<int>(n));
            return 0;
        },
        "frames(n): advances n frames (default 1) of the fixed frame time");
    lua.Register(
        "time",
        [this](lua_State* L) -> int {
            lua_pushnumber(L, scene->time.time);
            return 1;
        },
        "time(): seconds of game time since start");
    lua.Register(
        "log",
        [](lua_State* L) -> int {
            // luaL_tolstring accepts any Lua value, not just strings, and leaves the text on the
            // stack, which keeps the pointer valid during the call.
            Log::Line(luaL_tolstring(L, 1, nullptr));
            return 0;
        },
        "log(text): writes a line to the log");
    lua.Register(
        "paths",
        [](lua_State* L) -> int {
            lua_createtable(L, 0, 4);
            for (auto [key, value] :
                 {std::pair{"data", &Paths::dataPath()},
                  std::pair{"saves", &Paths::persistentDataPath()},
                  std::pair{"config", &Paths::configPath()}, std::pair{"log", &Paths::logFile()}}) {
                lua::PushString(L, *value);
                lua_setfield(L, -2, key);
            }
            return 1;
        },
        "paths(): {data, saves, config, log}: the folders the game reads its data from and keeps "
        "saves and settings in, and the log file");
}

void App::StepFrame(float dt) {
    // `confirmClose` is asked only when polling reports a close. Even when `quit_` is set here,
    // the rest of this frame still runs; the callers' loops stop before the next one.
    if (!frontend->Poll() && (!confirmClose || confirmClose())) quit_ = true;
    Input::BeginFrame();
    scene->Frame(dt, [this] { frontend->Draw(*scene); });
    frontend->Present();
}

void App::RunFrames(int n) {
    for (int i = 0; i < n && !quit_ && !gSignalled; ++i) StepFrame(options.frameTime);
}

void App::RequestQuit(int code) {
    quit_ = true;
    exitCode_ = code;
}

int App::Run() {
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    int code = 0;
    if (!options.script.empty()) {
        if (!Files::Exists(options.script)) {
            Log::Line("Script not found: " + options.script);
            return 1;
        }
        gScriptState = lua.L();
        Status s = lua.RunFile(options.script);
        gScriptState = nullptr;
        if (gSignalled) {
            // Reported below.
        } else if (!s) {
            Log::Line(s.error);
            code = 1;
        } else if (lua.quitRequested()) {
            code = lua.quitCode();
        }
        // A script's extra frames need a positive count: both the default -1 and 0 add none.
        // Without a script, 0 means no frames and -1 means run until closed.
        if (options.frames > 0) RunFrames(options.frames);
    } else if (options.frames >= 0) {
        RunFrames(options.frames);
    } else {
        // Until the window closes or a signal comes; real time when there is a window.
        auto last = std::chrono::steady_clock::now();
        while (!quit_ && !gSignalled) {
            auto now = std::chrono::steady_clock::now();
            float dt = options.headless ? options.frameTime
                                        : std::chrono::duration<float>(now - last).count();
            last = now;
            // The cap keeps a stall from becoming one huge step: after a 2 s pause the scene
            // advances by 0.1 s.
            StepFrame(std::min(dt, 0.1f));
            if (options.headless) std::this_thread::sleep_for(std::chrono::milliseconds(16));
        }
    }
    if (gSignalled) {
        // Stopped from outside (a supervisor, Ctrl+C): the shell's convention for the exit code.
        // Every log line is already flushed and every file write is whole.
        Log::Line("Stopped by signal " + std::to_string(gSignalled));
        // Ctrl+C (SIGINT, 2) gives 130 and SIGTERM (15) gives 143. This return also skips the exit
        // screenshot.
        return 128 + gSignalled;
    }
    if (!options.screenshot.empty() && !frontend->SaveScreenshot(options.screenshot)) {
        Log::Line("Screenshot not written: " + options.screenshot);
        if (code == 0) code = 1;
    }
    // A non-zero code from `RequestQuit` wins; a quit with 0 keeps `code`, so a failed script or
    // screenshot still yields 1.
    return quit_ && exitCode_ ? exitCode_ : code;
}

Status App::Screenshot(const std::string& path) {
    if (!frontend || !frontend->SaveScreenshot(path))
        return Status::Fail("screenshot not written: " + path);
    return Status::Ok();
}

}  // namespace bw
