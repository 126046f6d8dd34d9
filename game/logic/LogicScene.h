#pragma once

namespace bw {

class CustomControlCanvas;
class LuaHost;
class Scene;

/// Puts the on-screen controls area on the canvas (next to the controls view) and hands the
/// world's parts the way to make their controls (`PrefabController::createControl`); moves,
/// additions and removals of controls become undo steps; play with a control present switches
/// the canvas to its controls view. Returns the area (existing one if there is one).
CustomControlCanvas* BuildCustomControls(Scene& scene);

/// `switches`, `antennas`, `controls`, `add_control`, `remove_control`.
void RegisterLogicVerbs(LuaHost& lua, Scene& scene);

}  // namespace bw
