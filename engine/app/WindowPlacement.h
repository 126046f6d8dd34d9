#pragma once
#include <optional>
#include <vector>

namespace bw {

/// A rectangle on the desktop in screen pixels (x right, y down).
struct ScreenRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool Contains(int px, int py) const {
        return px >= x && py >= y && px < x + width && py < y + height;
    }
    bool operator==(const ScreenRect&) const = default;
};

/// Where the game window opens: its windowed rectangle (position absent: centred on the first
/// display) and whether it goes full screen.
struct WindowPlacement {
    int width = 0, height = 0;
    std::optional<int> x, y;
    bool fullScreen = false;
    bool operator==(const WindowPlacement&) const = default;
};

/// The window size the game asks for on a display with room for it.
constexpr int kDefaultWindowWidth = 1280, kDefaultWindowHeight = 720;
/// Smaller than this a remembered size is not taken back (a window shrunk to nothing by
/// accident would otherwise come back that way).
constexpr int kLeastWindowWidth = 320, kLeastWindowHeight = 240;

/// Picks the placement at start from the usable areas of the displays (the first is the main
/// one) and the placement remembered from the last run, if any. A first start takes the default
/// size, shrunk to fit the main display's usable area. A remembered size comes back, shrunk to
/// the display it was on; its position comes back only while its top-left corner still lies on
/// some display (a display taken away since leaves the window centred on the main one).
WindowPlacement ChooseWindowPlacement(const std::vector<ScreenRect>& usable,
                                      const std::optional<WindowPlacement>& remembered);

}  // namespace bw
