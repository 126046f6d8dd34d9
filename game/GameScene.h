#pragma once
#include <functional>
#include <string>

#include "engine/platform/Result.h"

namespace bw {

class LuaHost;
class PartKindRegistry;
class Scene;

/// What the app hands the game from the platform. Game code reaches the screen through these,
/// never through a console verb a script could redefine.
struct GameServices {
    /// Writes the last drawn frame as a PNG at the path (unset: there is no screen, and saving
    /// logs that it took no picture).
    std::function<Status(const std::string& path)> screenshot;
    /// Ends the game, as closing its window does (unset: the menu offers no Quit).
    std::function<void()> quit;
};

/// Fills `registry` with the builders of every part family. A new family adds its one
/// `Register<Family>Parts` line here.
void RegisterPartKinds(PartKindRegistry& registry);

/// Builds the game scene's controllers and interface in `scene` and registers their automation
/// verbs with `lua`, the part families first. Called once after the platform is set up.
void BuildGameScene(Scene& scene, LuaHost& lua, const GameServices& services);

}  // namespace bw
