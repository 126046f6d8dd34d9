#pragma once
#include <cstdint>
#include <functional>

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "game/shell/PlayState.h"

namespace bw {

/// A panel that can be shown and hidden, at once or with a short slide-and-shrink animation.
/// Sits on the panel object it moves: the panel is shown while that object is active.
class SlidingWindow : public Component {
public:
    /// The moved panel, taken from this component's own object at first use.
    Ref<Object> windowPanel;
    /// Whether hiding moves the panel from `endPosition` to `startPosition`.
    bool moveWindow = true;
    /// Whether hiding shrinks the panel from scale 1 to 0.
    bool scaleWindow = true;
    /// Whether `SlideOut(onComplete)` animates; otherwise it hides at once.
    bool animate = false;
    /// The play state in which the canvas controller shows this window.
    PlayState showOnPlayState = PlayState::Any;
    /// A disabled window ignores every show and hide request.
    bool Enabled = true;
    /// Local positions of the panel when hidden and when shown (the views read pixels).
    Vector3 startPosition{0, 0, 0};
    Vector3 endPosition{0, 0, 0};
    /// Seconds the hiding animation takes.
    float timeOfTravel = 0.15f;
    /// Seconds into the running animation, and its fraction 0..1.
    float currentTime = 0;
    float normalizedValue = 0;
    /// What Escape does while this is the front-most open window: the panel's own Close. Unset:
    /// its Close button (a button under it named "Close ..." or "... Close") is pressed, and a
    /// window with neither (the main menu's bars) is never closed by Escape.
    std::function<void()> escapeClose;
    /// Grows each time a window is shown: the latest shown open window is the front-most one.
    uint64_t shownOrder = 0;

    /// Takes the panel once (only while enabled).
    void Init();
    /// Shows the panel at once, at its shown position and full scale; stops a running animation.
    void SlideIn();
    /// Hides the panel at once; stops a running animation without its completion.
    void SlideOut();
    /// Hides with the animation, then runs `onComplete`; only while enabled and shown. A request
    /// during a running animation restarts it from the shown state with the new completion.
    void SlideOut(std::function<void()> onComplete);
    /// Hides a shown panel, shows a hidden one.
    void Toggle();

    /// The panel is active (drawn).
    bool shown() const;
    /// A hiding animation is running.
    bool animating() const { return animating_; }
    bool initialised() const { return initialised_; }

    void OnEnable() override;
    void Update() override;

private:
    Object* panel() const;
    bool initialised_ = false;
    bool animating_ = false;
    std::function<void()> onComplete_;
};

}  // namespace bw
