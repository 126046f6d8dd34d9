#pragma once
#include <string>

#include "engine/math/Vector2.h"

namespace bw::ui {

/// Registers the ImGui item just drawn under `name` in the shared control registry and passes
/// the item's result through, so a panel names a control in one call:
/// `if (ui::Named("Play Button", ImGui::Button("Play"))) Play();`
bool Named(const std::string& name, bool itemResult, Vector2 pivot = {0.5f, 0.5f});
/// An ImGui text field that edits a std::string of any length; `flags` are ImGui's input flags
/// (the resize flag is added). Returns what ImGui::InputText returns.
bool InputString(const char* id, std::string& text, int flags = 0);
/// The same as a multi-line area of `size` pixels (0: ImGui's default).
bool InputStringMultiline(const char* id, std::string& text, Vector2 size);
/// Registers the current ImGui window's rectangle (call between Begin and End).
void NamedWindow(const std::string& name, Vector2 pivot = {0.5f, 0.5f});

}  // namespace bw::ui
