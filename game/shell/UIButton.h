#pragma once
#include <functional>
#include <string>

#include "engine/scene/Component.h"

namespace bw {

/// A plain push button: its English caption and what a press does. Shown while its object is
/// active; the views draw the caption through the translator.
class UIButton : public Component {
public:
    /// The arrow a drop-down's button draws at its right end.
    enum class Arrow { None, Down, Up };

    /// English caption; the translation key.
    std::string text;
    /// English text shown while the pointer rests on the button (translated too); empty: none.
    std::string tooltip;
    /// Least width in font heights (0: as wide as the caption needs), so that buttons whose
    /// caption or neighbours change keep their places.
    float leastWidth = 0;
    /// Runs on every press.
    std::function<void()> onClick;
    /// Draws a picture above the caption into the screen rectangle it is given (left, top,
    /// right, bottom; pixels, y down); unset: a plain button.
    std::function<void(float, float, float, float)> picture;
    /// Which way the button's arrow points now (down: the list it opens is closed, up: open);
    /// unset (or a button with a picture): no arrow.
    std::function<Arrow()> arrow;

    /// Presses the button (the views and the automation console call this).
    void Click() {
        // A copy: the handler may replace itself.
        if (auto f = onClick) f();
    }
};

}  // namespace bw
