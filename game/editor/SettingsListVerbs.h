#pragma once

namespace bw {

class LuaHost;
class Scene;

/// settings(pid), set_row(pid, name, value), edit_joint(id) and joint_panel([changes]): the
/// full settings list and the joint editing panel as a player uses them.
void RegisterSettingsListVerbs(LuaHost& lua, Scene& scene);

}  // namespace bw
