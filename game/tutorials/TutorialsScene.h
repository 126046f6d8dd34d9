#pragma once

namespace bw {

class LuaHost;
class Scene;

/// Builds the tutorial overlay with the shipped tutorials, the help window with its tutorial
/// rows and the examples window, and their "Help" entry in the menu.
void BuildTutorials(Scene& scene);

/// tutorial(), tutorials(), start_tutorial(name), examples(), load_example(name).
void RegisterTutorialVerbs(LuaHost& lua);

}  // namespace bw
