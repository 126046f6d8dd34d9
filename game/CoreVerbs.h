#pragma once

namespace bw {

class LuaHost;
class Scene;

/// The world's automation verbs: catalogue, add_part, parts, part, set_setting, clear, load_data,
/// ids, and those of the simulation controls (play, pause, rewind, undo, redo, history, events).
void RegisterCoreVerbs(LuaHost& lua, Scene& scene);

}  // namespace bw
