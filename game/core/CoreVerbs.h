#pragma once

namespace bw {

class LuaHost;
class Scene;

/// The world's automation verbs: catalogue, add_part, parts, part, set_setting, play, pause,
/// clear, load_data, ids.
void RegisterCoreVerbs(LuaHost& lua, Scene& scene);

}  // namespace bw
