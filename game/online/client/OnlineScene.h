#pragma once

namespace bw {

class LuaHost;
class Scene;

/// Builds the service client, the messages panel and the achievements page (with its menu
/// button) in `scene`.
void BuildOnlineScene(Scene& scene);

/// Automation verbs of the service client and the messages panel: `server(url)`,
/// `net_wait([seconds])`, `net_log()`, `reports()`, `profile()`, `achievements()`.
void RegisterOnlineVerbs(LuaHost& lua, Scene& scene);

}  // namespace bw
