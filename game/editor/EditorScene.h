#pragma once

namespace bw {

class Scene;

/// Puts the editor into the game scene: the editor controller with the drag object and the
/// projection blender on the main camera (made when missing), the tool bar's tool buttons and
/// their sub-choices in the "Tool Bar" window, the "Tap To Add" hand-over, and the world's
/// camera and joints-break hooks. Links to the simulation controls, the part settings panel and
/// the joint panel are made when the scene starts (they may be built after this). Call after the
/// shell's frame and the world core exist.
void BuildEditorScene(Scene& scene);

/// Links the editor with the panels and controls present in the scene now: undo steps, the
/// capture's camera fields, the part settings panel, joint creation and breakability. Leaves
/// links to what is missing unset; calling it again fills them in.
void ConnectEditor(Scene& scene);

}  // namespace bw
