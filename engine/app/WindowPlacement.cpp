/*
 * Chooses the window's start placement by pure calculation, without calling the window system. A
 * remembered size that is too small gives way to the default; otherwise the display holding the
 * remembered corner decides how far size and position are pulled in.
 */
#include "engine/app/WindowPlacement.h"

#include <algorithm>

namespace bw {

WindowPlacement ChooseWindowPlacement(const std::vector<ScreenRect>& usable,
                                      const std::optional<WindowPlacement>& remembered) {
    ScreenRect main = usable.empty() ? ScreenRect{0, 0, kDefaultWindowWidth, kDefaultWindowHeight}
                                     : usable.front();
    // A display side of 0 or less sets no limit.
    auto fit = [](int want, int room) { return room > 0 ? std::min(want, room) : want; };
    WindowPlacement p;
    bool taken = remembered && remembered->width >= kLeastWindowWidth &&
                 remembered->height >= kLeastWindowHeight;
    // Both sides must be large enough: 200 x 900 falls back to the default size, but full screen
    // is still honoured.
    if (!taken) {
        p.width = fit(kDefaultWindowWidth, main.width);
        p.height = fit(kDefaultWindowHeight, main.height);
        p.fullScreen = remembered && remembered->fullScreen;
        return p;
    }
    p = *remembered;
    const ScreenRect* on = &main;
    if (p.x && p.y) {
        auto it = std::find_if(usable.begin(), usable.end(),
                               [&](const ScreenRect& r) { return r.Contains(*p.x, *p.y); });
        if (it != usable.end()) {
            on = &*it;
        } else {
            p.x.reset();
            p.y.reset();
        }
    } else {
        p.x.reset();
        p.y.reset();
    }
    p.width = fit(p.width, on->width);
    p.height = fit(p.height, on->height);
    // Shrunk to fit, the window also moves back so that none of it hangs off its display.
    if (p.x) {
        // On a display 1920 wide at x = 0, a window 1600 wide remembered at 1000 moves to 320.
        p.x = std::clamp(*p.x, on->x, on->x + on->width - p.width);
        p.y = std::clamp(*p.y, on->y, on->y + on->height - p.height);
    }
    return p;
}

}  // namespace bw
