#pragma once

namespace bw {

class LuaHost;
class Scene;

/// Builds the game scene's controllers and interface in `scene` and registers their automation
/// verbs with `lua`. Called once after the platform is set up.
void BuildGameScene(Scene& scene, LuaHost& lua);

}  // namespace bw
