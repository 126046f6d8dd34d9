#pragma once
#include <string>

namespace bw {

class Scene;

/// What stands between the frame loop and the player: a window with input and drawing, or
/// nothing at all when headless.
class Frontend {
public:
    virtual ~Frontend() = default;
    /// Reads input for this frame; false when the player asked to close the window (once per
    /// request: the game may ask first and go on).
    virtual bool Poll() { return true; }
    /// Draws the frame (between LateUpdate and the end-of-frame tasks).
    virtual void Draw(Scene& /*scene*/) {}
    /// Shows the drawn frame and waits for the frame cap.
    virtual void Present() {}
    /// Writes a PNG of the last drawn frame.
    virtual bool SaveScreenshot(const std::string& /*path*/) { return false; }
};

}  // namespace bw
