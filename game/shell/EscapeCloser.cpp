/*
 * Turns an Escape press into closing one thing. `LateUpdate` filters out presses that belong to a
 * text field or the alert, then `CloseFront` asks the full-screen pages and after them the front
 * window. A window takes part if it has an `escapeClose` handler or a visible Close button, which
 * is recognised by its object's name and not its caption.
 */
#include "game/shell/EscapeCloser.h"

#include <string>

#include "engine/input/Input.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "game/shell/AlertConfirm.h"
#include "game/shell/SlidingWindow.h"
#include "game/shell/UIButton.h"

namespace bw {

namespace {

// Matches "Close Graphics Button" or "Graphics Close", but neither "Closet" nor the bare word.
bool NamesAClose(const std::string& name) {
    static const std::string kWord = "Close";
    bool first = name.rfind(kWord + " ", 0) == 0;
    // The size test comes first because the unsigned subtraction below would wrap for a name of
    // five letters or fewer.
    bool last = name.size() > kWord.size() &&
                name.compare(name.size() - kWord.size() - 1, std::string::npos, " " + kWord) == 0;
    return first || last;
}

// The window's own Close button: shown, and of this window rather than of one inside it.
UIButton* CloseButtonOf(const SlidingWindow& w) {
    for (UIButton* b : w.object()->GetComponentsInChildren<UIButton>()) {
        Object* o = b->object();
        if (!o->activeInHierarchy() || !NamesAClose(o->name)) continue;
        if (o->GetComponentInParent<SlidingWindow>() != &w) continue;
        return b;
    }
    return nullptr;
}

// A window still sliding does not count, so a second press does not close it again while it
// leaves.
bool Open(const SlidingWindow& w) {
    const Object* o = w.object();
    return o->activeInHierarchy() && !o->destroyPending() && !w.animating();
}

}  // namespace

EscapeCloser* EscapeCloser::instance = nullptr;

void EscapeCloser::Awake() { instance = this; }

void EscapeCloser::OnDestroy() {
    if (instance == this) instance = nullptr;
}

EscapeCloser::~EscapeCloser() {
    if (instance == this) instance = nullptr;
}

SlidingWindow* EscapeCloser::FrontWindow() const {
    SlidingWindow* front = nullptr;
    for (SlidingWindow* w : scene()->FindAll<SlidingWindow>()) {
        if (!Open(*w) || (!w->escapeClose && !CloseButtonOf(*w))) continue;
        // On equal `shownOrder` the window found first stays in front.
        if (!front || w->shownOrder > front->shownOrder) front = w;
    }
    return front;
}

bool EscapeCloser::CloseFront() {
    for (const auto& page : pages)
        if (page && page()) return true;
    SlidingWindow* w = FrontWindow();
    if (!w) return false;
    // The window's own handler takes precedence over its Close button, and is called through a
    // local copy.
    if (auto close = w->escapeClose) {
        close();
    } else if (UIButton* b = CloseButtonOf(*w)) {
        b->Click();
    }
    return true;
}

void EscapeCloser::LateUpdate() {
    if (!Input::GetKeyDown("escape") || Input::keyboardCapturedByUI()) return;
    // An alert that has just answered this press no longer shows, so the frame number is compared
    // as well.
    if (auto* alert = AlertConfirm::instance;
        alert && (alert->showing() || alert->escapeFrame == Input::frameCount()))
        return;
    CloseFront();
}

}  // namespace bw
