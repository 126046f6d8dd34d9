#pragma once

namespace bw {

class LuaHost;
class Scene;

/// The editor's automation verbs: `tool`, `tap`, `press_at`, `drag_to`, `release_at`,
/// `selected` and `camera` (which also keeps the engine's `camera{...}` form).
void RegisterEditorVerbs(LuaHost& lua, Scene& scene);

}  // namespace bw
