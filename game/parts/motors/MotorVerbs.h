#pragma once

namespace bw {

class LuaHost;

/// set_list and slider_target: the identifier lists of list settings (the joints a motor
/// controller drives) and the targets of a slider controller.
void RegisterMotorVerbs(LuaHost& lua);

}  // namespace bw
