#pragma once

namespace bw {

class Object;

/// Draws the controls under `parent` with ImGui, in child order: labels, buttons, toggles,
/// radio buttons and action buttons; objects without a control are containers whose children
/// are drawn in their place. Children with a window view of their own are left to it. Every
/// caption goes through the translator and every control registers its rectangle by name.
/// `registerRects` false leaves the registry alone (a window's first, unplaced frame).
/// Returns whether anything was drawn.
bool DrawControls(Object& parent, bool horizontal, bool registerRects = true);

/// Draws the rows that `DrawControls` left out as `ControlRow::besidePrevious`, each as a small
/// window of its own just right of `windowRight` (screen pixels) and level with the control
/// before it, so that a tool's sub-choices open beside the bar without widening it. Call after
/// the window that drew them has ended.
void DrawRowsBeside(float windowRight, float alpha);

/// Whether `DrawControls` would draw anything under `parent`.
bool HasVisibleControls(const Object& parent);

}  // namespace bw
