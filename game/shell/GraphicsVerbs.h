#pragma once

namespace bw {

class LuaHost;

/// Registers `graphics()` and `set_graphics{quality=, buttonSize=}`.
void RegisterGraphicsVerbs(LuaHost& lua);

}  // namespace bw
