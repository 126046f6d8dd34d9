#pragma once

namespace bw {

class LuaHost;
class PartKindRegistry;
class Scene;

/// Fills `registry` with the builders of every part family. A new family adds its one
/// `Register<Family>Parts` line here.
void RegisterPartKinds(PartKindRegistry& registry);

/// Builds the game scene's controllers and interface in `scene` and registers their automation
/// verbs with `lua`, the part families first. Called once after the platform is set up.
void BuildGameScene(Scene& scene, LuaHost& lua);

}  // namespace bw
