#pragma once

namespace bw {

class LuaHost;
class Scene;

/// Registers `graphics()`, `set_graphics{quality=, buttonSize=}`, the advertisement verbs
/// (`ads()`, `ads_fake()`, `ads_interstitial()`, `ads_close()`), `view()` and `start_screen{}`.
void RegisterGraphicsVerbs(LuaHost& lua, Scene& scene);

}  // namespace bw
