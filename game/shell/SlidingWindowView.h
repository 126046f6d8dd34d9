#pragma once
#include <string>

#include "engine/math/Vector2.h"
#include "engine/ui/GuiComponent.h"

namespace bw {

class SlidingWindow;

/// Draws a sliding window and the controls under it as one ImGui window, placed at an anchor
/// of the screen and moved and faded by the window's slide. A window with nothing to show draws
/// nothing, so empty frames stay invisible until later content fills them.
class SlidingWindowView : public GuiComponent {
public:
    /// Screen point the window hangs from, as a fraction of the display (0,0 top left).
    Vector2 anchor{0, 0};
    /// Point of the window placed on the anchor, as a fraction of its size.
    Vector2 pivot{0, 0};
    /// Offset from the anchor in pixels (y down).
    Vector2 margin{0, 0};
    /// Lay the controls out in a row instead of a column.
    bool horizontal = false;
    /// Dim the world behind the window (alerts).
    bool modal = false;
    /// English title; empty for a window without a title bar.
    std::string title;
    /// A window this one hangs under while that one is on screen: its top stays at least
    /// `margin.y` below that window's bottom edge, whatever size the interface has.
    std::string under;

    void OnGUI() override;
};

}  // namespace bw
