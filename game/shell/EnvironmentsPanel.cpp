/*
 * Runs a sliding panel that offers one button per environment. The menu entry calls `Open`, which
 * creates the buttons on first use, hides the main controls and slides the panel in. A press
 * travels from the `UIButton` through `EnvironmentButton::Click` to `SetEnvironment`, which slides
 * the panel out and passes the index on. `Build` leaves the `environments`, `look` and
 * `chooseEnvironment` callbacks unset, and the first two must be in place before the buttons are
 * made.
 */
#include "game/shell/EnvironmentsPanel.h"

#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "game/shell/CanvasController.h"
#include "game/shell/MenuEntry.h"
#include "game/shell/SlidingWindow.h"
#include "game/shell/SlidingWindowView.h"
#include "game/shell/UIButton.h"

namespace bw {

EnvironmentsPanel* EnvironmentsPanel::instance = nullptr;

// The caption goes to the `UIButton` on the same object, so that component has to be added before
// this call, as `Fill` does.
void EnvironmentButton::SetData(const std::string& name, const std::string& picture,
                                EnvironmentsPanel* panel, int i) {
    buttonName = name;
    image = picture;
    controlPanel = panel;
    id = i;
    if (auto* b = object()->GetComponent<UIButton>()) b->text = name;
}

void EnvironmentButton::Click() {
    if (controlPanel) controlPanel->SetEnvironment(id);
}

EnvironmentsPanel* EnvironmentsPanel::Build(Scene& scene) {
    Object* canvas = scene.Find("Canvas");
    Object* o = scene.CreateObject("Environments Panel", canvas);
    auto* w = o->AddComponent<SlidingWindow>();
    w->showOnPlayState = PlayState::Any;
    w->animate = true;
    // Slides in from the right like the menu it is opened from.
    w->startPosition = {360, 0, 0};
    w->endPosition = Vector3::zero();
    auto* v = o->AddComponent<SlidingWindowView>();
    v->anchor = {1, 0.5f};
    v->pivot = {1, 0.5f};
    v->margin = {-10, 0};
    v->title = "Environments";
    v->guiOrder = 20;
    auto* panel = o->AddComponent<EnvironmentsPanel>();
    panel->slidingWindow = w;
    panel->contentPanel = scene.CreateObject("Environment Buttons", o);
    Ref<EnvironmentsPanel> self = panel;
    // The object's name matters: `EscapeCloser` finds a window's Close button by a name that
    // starts or ends with the word "Close".
    Object* close = scene.CreateObject("Close Environments Button", o);
    auto* cb = close->AddComponent<UIButton>();
    cb->text = "Close";
    cb->onClick = [self] {
        if (self && self->slidingWindow)
            self->slidingWindow->SlideOut([] {
                if (auto* c = CanvasController::instance) c->ShowItems();
            });
    };

    AddMenuEntry(scene, "Environments Button", "Environments", [self] {
        if (self) self->Open();
    });
    // Hidden once everything on it woke (a hidden object wakes nothing added to it).
    w->SlideOut();
    return panel;
}

// A second panel destroys its whole object, window included, and leaves `instance` pointing at the
// first.
void EnvironmentsPanel::Awake() {
    if (instance && instance != this) {
        scene()->Destroy(object());
        return;
    }
    instance = this;
}

// The comparison keeps a rejected duplicate from clearing the pointer to the live panel.
void EnvironmentsPanel::OnDestroy() {
    if (instance == this) instance = nullptr;
}

EnvironmentsPanel::~EnvironmentsPanel() {
    if (instance == this) instance = nullptr;
}

void EnvironmentsPanel::Fill() {
    // With no source or container yet, the flag stays unset and a later `Open` tries again. Once a
    // list has been read, even an empty one, it is not read again.
    if (filled_ || !environments || !contentPanel) return;
    filled_ = true;
    const auto list = environments();
    for (size_t i = 0; i < list.size(); ++i) {
        Object* o = scene()->CreateObject("Environment " + list[i].first, contentPanel.get());
        auto* b = o->AddComponent<UIButton>();
        auto* e = o->AddComponent<EnvironmentButton>();
        e->SetData(list[i].first, list[i].second, this, static_cast<int>(i));
        Ref<EnvironmentButton> ref = e;
        b->onClick = [ref] {
            if (ref) ref->Click();
        };
        // `look` is asked once per button here, so later changes to its answers do not reach the
        // pictures.
        if (look) b->picture = EnvironmentPictureOf(look(static_cast<int>(i)));
    }
}

void EnvironmentsPanel::Open() {
    Fill();
    if (auto* c = CanvasController::instance) c->HideItems();
    if (slidingWindow) slidingWindow->SlideIn();
}

// The index is passed on unchecked; `Fill` hands out list positions, so the third environment
// arrives as 2.
void EnvironmentsPanel::SetEnvironment(int id) {
    if (slidingWindow)
        slidingWindow->SlideOut([] {
            if (auto* c = CanvasController::instance) c->ShowItems();
        });
    // Called at once, not from the callback given to `SlideOut`.
    if (chooseEnvironment) chooseEnvironment(id);
}

}  // namespace bw
