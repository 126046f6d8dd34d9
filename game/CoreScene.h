#pragma once

namespace bw {

class Scene;

/// Creates the world core's controllers in the game scene: the world object with the template
/// registry and the world controller, the parts library panel with its details view, the main
/// camera when there is none, the event manager, the impact sound pool, the simulation controls,
/// the library's "Parts Button" on the tool bar and the "Clear Button" on the clear panel. Call
/// after the shell's frame exists.
void BuildCoreScene(Scene& scene);

}  // namespace bw
