#pragma once

namespace bw {

class LuaHost;

/// The simulation controls' automation verbs: play, pause, rewind, undo, redo, history, events.
void RegisterSimulationVerbs(LuaHost& lua);

}  // namespace bw
