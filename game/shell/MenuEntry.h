#pragma once
#include <functional>

namespace bw {

class Scene;
class UIButton;

/// Adds an entry to the menu panel, kept before the menu's own Close button: a press slides the
/// menu out, then calls `open`. Null when the scene has no menu.
UIButton* AddMenuEntry(Scene& scene, const char* name, const char* text,
                       std::function<void()> open);

}  // namespace bw
