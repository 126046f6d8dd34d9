#pragma once

namespace bw {

class Scene;

/// The paint colour and material selectors with their panel, and the editor's side of drawing
/// shapes (the pointer, the zoom and the frozen camera a shape being drawn asks for). Built after
/// the editor.
void BuildShapeTools(Scene& scene);

}  // namespace bw
