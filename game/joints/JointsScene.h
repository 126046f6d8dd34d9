#pragma once

namespace bw {

class LuaHost;
class Scene;

/// Installs live joints in the world of `scene` (after the world core is built), builds the joint
/// panel with its "Joints" button on the tool bar, and registers the joint automation verbs.
void BuildJointsScene(Scene& scene);
void RegisterJointsVerbs(LuaHost& lua, Scene& scene);

}  // namespace bw
