#pragma once
#include <string>

#include "engine/math/Vector2.h"

namespace bw::ui {

/// Registers the ImGui item just drawn under `name` in the shared control registry and passes
/// the item's result through, so a panel names a control in one call:
/// `if (ui::Named("Play Button", ImGui::Button("Play"))) Play();`
bool Named(const std::string& name, bool itemResult, Vector2 pivot = {0.5f, 0.5f});
/// Registers the current ImGui window's rectangle (call between Begin and End).
void NamedWindow(const std::string& name, Vector2 pivot = {0.5f, 0.5f});

}  // namespace bw::ui
