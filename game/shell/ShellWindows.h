#pragma once
#include <cstddef>
#include <functional>
#include <string>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace bw {

class Object;
class RadioButtons;
class Scene;
class SlidingWindow;
class UIButton;

/// One choice of a row of choices: its object's name, English caption and value.
struct ShellChoice {
    const char* name;
    const char* caption;
    float value;
};

/// A sliding window under the canvas hung at `anchor` (fractions of the screen, also its
/// pivot), sliding in from `hidden`; an empty `title` gives no title bar. It starts shown: slide
/// it out once everything on it is made.
SlidingWindow* MakeShellWindow(Scene& scene, const std::string& name, Vector2 anchor,
                               Vector3 hidden, const std::string& title, int order);
/// A translated line of text under `parent`.
void AddShellLabel(Scene& scene, Object* parent, const std::string& name, const std::string& text);
/// A row of choices under `parent`; a press hands the choice's value to `chosen`.
RadioButtons* AddShellChoices(Scene& scene, Object* parent, const std::string& name,
                              const ShellChoice* choices, size_t n,
                              std::function<void(float)> chosen);
/// A push button under `parent`.
UIButton* AddShellButton(Scene& scene, Object* parent, const std::string& name,
                         const std::string& text, std::function<void()> onClick);

}  // namespace bw
