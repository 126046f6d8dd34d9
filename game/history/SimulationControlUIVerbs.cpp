/*
 * Exposes the simulation controls to Lua scripts as seven verbs. The play, pause, rewind, undo and
 * redo verbs call the same methods, with the same arguments, as the on-screen buttons' click
 * handlers, and give the script no result. The history and events verbs build a JSON value and
 * push it as their one result. Controls() looks up the instance on each call, so registering the
 * verbs does not need the controls to exist yet.
 */
#include "game/history/SimulationControlUIVerbs.h"

#include <lua.hpp>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/script/LuaHost.h"
#include "game/core/EventManager.h"
#include "game/history/SimulationControlUI.h"

namespace bw {

namespace {

// Throws when there is no instance, so that a verb never dereferences null. Callers should not
// keep the reference between calls, as the instance can change with the scene.
SimulationControlUI& Controls() {
    if (!SimulationControlUI::instance)
        throw std::runtime_error("no simulation controls in this scene");
    return *SimulationControlUI::instance;
}

}  // namespace

void RegisterSimulationVerbs(LuaHost& lua) {
    // The verbs act as the controls do (not only when shown): scripts may press a hidden one.
    lua.Register(
        "play",
        [](lua_State*) {
            Controls().Play(Controls().controlsSaveOrInherit);
            return 0;
        },
        "play(): the world simulates from its kept velocities; rewind returns to this moment");
    lua.Register(
        "pause",
        [](lua_State*) {
            Controls().Pause(Controls().controlsSaveOrInherit);
            return 0;
        },
        "pause(): the world freezes, keeping velocities");
    lua.Register(
        "rewind",
        [](lua_State*) {
            Controls().Reset();
            return 0;
        },
        "rewind(): every part back where it was when play started, paused");
    lua.Register(
        "undo",
        [](lua_State*) {
            Controls().Undo();
            return 0;
        },
        "undo(): one step back in the history (pauses first)");
    lua.Register(
        "redo",
        [](lua_State*) {
            Controls().Redo();
            return 0;
        },
        "redo(): one step forward in the history, paused");
    lua.Register(
        "history",
        [](lua_State* L) {
            SimulationControlUI& s = Controls();
            // Each inner pair starts with a string, so nlohmann::json makes this an object rather
            // than an array of arrays.
            nlohmann::json out = {{"steps", s.saves.size()},
                                  {"position", s.savePosition},
                                  {"undo", s.undoShown()},
                                  {"redo", s.redoShown()},
                                  {"loading", s.loadPending()}};
            lua::PushJson(L, out.dump());
            return 1;
        },
        "history() -> {steps, position, undo, redo, loading}");
    lua.Register(
        "events",
        [](lua_State* L) {
            // Starts as an explicit array: a default json value would dump as null, not [], when
            // no event was raised.
            nlohmann::json out = nlohmann::json::array();
            for (auto& e : EventManager::TakeRaised()) out.push_back(e);
            lua::PushJson(L, out.dump());
            return 1;
        },
        "events() -> names of the events raised since the last call, oldest first");
}

}  // namespace bw
