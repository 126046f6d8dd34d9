#pragma once

namespace bw {

class Scene;

/// Lets Escape close the panels the shell cannot see the Close buttons of (panels drawn by their
/// own views, the small part panel, the logic editor) the way their Close does.
void WirePanelEscape(Scene& scene);

}  // namespace bw
