#pragma once
#include <functional>
#include <vector>

#include "engine/scene/Component.h"

namespace bw {

class SlidingWindow;

/// Escape closes the front-most open window (the one shown last among those that can be
/// closed), one per press, as that window's own Close does. It never closes the main menu's
/// bars, never answers the alert (the alert takes Escape itself, and that press closes nothing
/// behind it) and leaves a text field that has the keyboard alone.
class EscapeCloser : public Component {
public:
    /// The live closer, or null.
    static EscapeCloser* instance;
    /// Pages that cover the whole screen (the logic editor), asked before any window: each closes
    /// its page and returns true when it was open, else returns false.
    std::vector<std::function<bool()>> pages;

    /// The window a press of Escape would close now, or null.
    SlidingWindow* FrontWindow() const;
    /// Closes that window as its Close does; false when there is none.
    bool CloseFront();

    void Awake() override;
    void OnDestroy() override;
    ~EscapeCloser() override;
    /// After every Update, so the alert has had its say about this frame's press.
    void LateUpdate() override;
};

}  // namespace bw
