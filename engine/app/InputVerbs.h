#pragma once

namespace bw {

class LuaHost;

/// Adds the automation verbs that drive the player's input and find controls on the screen:
/// pointer_down/move/up, wheel, key, touches and control_rect. Positions are screen pixels from
/// the lower-left corner; what a verb queues is seen from the next frame on.
void RegisterInputVerbs(LuaHost& lua);

}  // namespace bw
