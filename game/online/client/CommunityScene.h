#pragma once

namespace bw {

class LuaHost;
class Object;
class Scene;

/// Builds the account window, the community pages and the share and publish windows (each page
/// hidden until opened) and connects the load panel's Share to them.
void BuildCommunityScene(Scene& scene);
/// The menu's entries to the account window, the community search and the player's projects.
void AddCommunityMenuButtons(Scene& scene);

/// Automation verbs of accounts and community projects: `sign_up{...}`, `sign_in`, `sign_out`,
/// `search`, `vote`, `download`, `play_download`, `publish`, `my_projects`, `remove_project`.
/// Each waits (running frames) until its requests are answered.
void RegisterCommunityVerbs(LuaHost& lua, Scene& scene);

}  // namespace bw
