#pragma once

namespace bw {

class LogicController;
class LuaHost;
class Scene;

/// Puts the logic graph into the scene and wires it to the world (a project's logic is taken
/// over on restore, a destroyed part leaves the graph, a clear empties it) and to the history
/// (captures copy its lists). Returns the graph (the existing one if there is one). Call after
/// the world and the simulation controls exist.
LogicController* BuildLogicGraph(Scene& scene);

/// `logic`, `logic_add_part`, `logic_add_gate`, `logic_connect`, `logic_remove`,
/// `logic_gate_type`; every change is an undo step.
void RegisterLogicGraphVerbs(LuaHost& lua);

}  // namespace bw
