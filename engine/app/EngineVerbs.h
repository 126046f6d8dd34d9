#pragma once

namespace bw {

class App;

/// Automation verbs that build simple scenes with the engine alone (boxes, ground, a camera) and
/// take pictures: what samples and renderer checks use before the game's own parts exist.
void RegisterEngineVerbs(App& app);

}  // namespace bw
