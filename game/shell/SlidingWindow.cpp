/*
 * Shows and hides a panel by switching its object on and off, with an optional animation on hiding
 * only. `SlideOut(onComplete)` starts the animation, and `Update` moves and shrinks the panel each
 * frame until it switches it off and runs the completion. Any other show or hide request in
 * between drops that completion unrun.
 */
#include "game/shell/SlidingWindow.h"

#include <algorithm>

#include "engine/scene/Object.h"

namespace bw {

void SlidingWindow::Init() {
    if (!Enabled || initialised_) return;
    windowPanel = object();
    initialised_ = true;
}

// Falls back to the component's own object, so `shown` works before `Init` has run.
Object* SlidingWindow::panel() const { return windowPanel ? windowPanel.get() : object(); }

bool SlidingWindow::shown() const { return panel()->activeSelf(); }

void SlidingWindow::SlideIn() {
    if (!Enabled) return;
    Init();
    currentTime = 0;
    normalizedValue = 0;
    animating_ = false;
    onComplete_ = nullptr;
    Object* p = panel();
    // A panel hidden by an earlier slide sits at its hidden place and scale; bring it back.
    if (moveWindow) p->transform.SetLocalPosition(endPosition);
    if (scaleWindow) p->transform.SetLocalScale(Vector3::one());
    p->SetActive(true);
}

void SlidingWindow::SlideOut() {
    if (!Enabled) return;
    Init();
    animating_ = false;
    onComplete_ = nullptr;
    panel()->SetActive(false);
    currentTime = 0;
    normalizedValue = 0;
}

void SlidingWindow::SlideOut(std::function<void()> onComplete) {
    // An ignored request does not run `onComplete` either.
    if (!Enabled || !shown()) return;
    Init();
    Object* p = panel();
    if (!animate) {
        if (moveWindow) p->transform.SetLocalPosition(startPosition);
        if (scaleWindow) p->transform.SetLocalScale(Vector3::zero());
        p->SetActive(false);
        // Cleared before the follow-up runs, so that it can show this window again.
        animating_ = false;
        onComplete_ = nullptr;
        // The caller's follow-up must not depend on whether this panel happens to animate.
        if (onComplete) onComplete();
        return;
    }
    if (moveWindow) p->transform.SetLocalPosition(endPosition);
    if (scaleWindow) p->transform.SetLocalScale(Vector3::one());
    currentTime = 0;
    normalizedValue = 0;
    onComplete_ = std::move(onComplete);
    animating_ = true;
}

void SlidingWindow::Toggle() {
    if (shown())
        SlideOut();
    else
        SlideIn();
}

void SlidingWindow::OnEnable() {
    // Shared by all windows and counted from 1, so an order of 0 means never shown.
    static uint64_t shownCount = 0;
    shownOrder = ++shownCount;
}

void SlidingWindow::Update() {
    if (!animating_) return;
    // Interface time: a paused or slowed world must not freeze the panels.
    currentTime += time().unscaledDeltaTime;
    // A zero travel time finishes at once without a division by zero. With 0.15 s, 0.05 s gives
    // 1/3: a third of the way to `startPosition`, at scale 2/3.
    normalizedValue = timeOfTravel > 0 ? std::min(1.f, currentTime / timeOfTravel) : 1.f;
    Object* p = panel();
    if (moveWindow)
        p->transform.SetLocalPosition(Vector3::Lerp(endPosition, startPosition, normalizedValue));
    if (scaleWindow) p->transform.SetLocalScale(Vector3::one() * (1.f - normalizedValue));
    if (currentTime < timeOfTravel) return;
    animating_ = false;
    // Taken out before the call, so a completion that starts a new slide does not have its own
    // completion wiped.
    auto done = std::move(onComplete_);
    onComplete_ = nullptr;
    p->SetActive(false);
    if (done) done();
}

}  // namespace bw
