#pragma once

namespace bw {

class LuaHost;
class Scene;

/// Automation verbs of the windows and dialogs: `windows()`, `buttons()`, `press(name)`,
/// `caption(name)`, `alert()`, `alert_show(type, msg[, fn])`, `alert_confirm()`,
/// `alert_cancel()`, `alert_ack()`, `language([code])`.
void RegisterShellVerbs(LuaHost& lua, Scene& scene);

}  // namespace bw
