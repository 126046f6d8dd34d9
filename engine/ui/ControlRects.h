#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Vector2.h"

namespace bw {

/// Where a named control sits on the screen, in screen pixels (origin lower left, y up, like
/// `Input::mousePosition`).
struct ControlRect {
    Vector2 min;  ///< lower-left corner
    Vector2 size;
    Vector2 pivot{0.5f, 0.5f};  ///< the control's anchor point as a fraction of its size
    /// The pivot point on the screen.
    Vector2 position() const { return {min.x + pivot.x * size.x, min.y + pivot.y * size.y}; }
    Vector2 max() const { return min + size; }
    bool Contains(Vector2 p) const {
        return p.x >= min.x && p.y >= min.y && p.x < max().x && p.y < max().y;
    }
};

/// The screen rectangles of the controls that other parts of the program must find (tutorial
/// spotlights, scripts that press a button by name). Controls register as they are drawn; one
/// not drawn for a whole interface frame is gone.
class ControlRects {
public:
    /// The registry the interface host fills.
    static ControlRects& shared();

    /// Records (or moves) the control for this frame; the last registration of a name wins.
    void Register(const std::string& name, Vector2 min, Vector2 size, Vector2 pivot = {0.5f, 0.5f});
    /// The control drawn this frame, else in the previous one; nothing when it was not drawn.
    std::optional<ControlRect> Find(const std::string& name) const;
    /// Names of every control that `Find` would answer for, sorted.
    std::vector<std::string> Names() const;
    /// Starts an interface frame: this frame's controls become the previous frame's.
    void BeginFrame();
    void Clear();

private:
    std::map<std::string, ControlRect> current_, previous_;
};

}  // namespace bw
