#pragma once

namespace bw {

class LuaHost;
class Scene;

/// Automation verbs of the saved projects: `save(name)`, `overwrite(name)`, `projects()`,
/// `load_project(name)`, `delete(name)`. Also lets the world take its project pictures through
/// the console's `screenshot` verb when nothing else gives it the screen.
void RegisterSaveVerbs(LuaHost& lua, Scene& scene);

}  // namespace bw
