/*
 * Runs the window that switches the camera between flat and perspective views and jumps it to set
 * altitudes. Build makes the window and its menu button, whose callbacks reach the panel through a
 * Ref. The panel in turn reaches the camera through function hooks that Build leaves unset; until
 * they are filled in, the projection and jump buttons have no effect. Open brings the controls up
 * to date before the window slides in, and Close brings the canvas items back.
 */
#include "game/shell/ViewPanel.h"

#include <iterator>

#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "game/shell/CanvasController.h"
#include "game/shell/EnvironmentSelector.h"
#include "game/shell/MenuEntry.h"
#include "game/shell/RadioButtons.h"
#include "game/shell/ShellWindows.h"
#include "game/shell/SlidingWindow.h"

namespace bw {

ViewPanel* ViewPanel::instance = nullptr;

namespace {
constexpr ShellChoice kProjections[] = {{"Flat View", "Flat", 0},
                                        {"Perspective View", "Perspective", 1}};
struct Jump {
    const char* name;
    const char* caption;
};
// The index of an entry is the number GoTo receives, so the order here must match the cases of its
// switch.
constexpr Jump kJumps[] = {{"Go To Ground", "Ground"},
                           {"Go To Clouds", "Clouds"},
                           {"Go To Edge Of Space", "Edge of Space"},
                           {"Go To Space", "Space"}};
}  // namespace

ViewPanel* ViewPanel::Build(Scene& scene) {
    SlidingWindow* w = MakeShellWindow(scene, "View Window", {1, 0.5f}, {360, 0, 0}, "View", 20);
    Object* o = w->object();
    auto* p = o->AddComponent<ViewPanel>();
    p->ourWindow = w;
    Ref<ViewPanel> self = p;
    p->projection = AddShellChoices(scene, o, "Projection Choices", kProjections,
                                    std::size(kProjections), [self](float v) {
                                        // The value is the last field of the chosen kProjections
                                        // entry, 0 or 1, so 0.5 splits them: 1 passes true and
                                        // turns perspective on.
                                        if (self && self->setPerspective)
                                            self->setPerspective(v > 0.5f);
                                    });
    AddShellLabel(scene, o, "Altitude Label", "Altitude");
    for (int i = 0; i < static_cast<int>(std::size(kJumps)); ++i)
        AddShellButton(scene, o, kJumps[i].name, kJumps[i].caption, [self, i] {
            if (self) self->GoTo(i);
        });
    // The world's environment, chosen from a drop-down as on the environments panel.
    EnvironmentSelector::Build(scene, o);
    AddShellButton(scene, o, "Close View Button", "Close", [self] {
        if (self) self->Close();
    });
    AddMenuEntry(scene, "View Button", "View", [self] {
        if (self) self->Open();
    });
    // Hidden once everything on it woke (a hidden object wakes nothing added to it).
    w->SlideOut();
    return p;
}

void ViewPanel::Awake() {
    if (instance && instance != this) {
        scene()->Destroy(object());
        return;
    }
    instance = this;
}

void ViewPanel::OnDestroy() {
    if (instance == this) instance = nullptr;
}

ViewPanel::~ViewPanel() {
    // Repeats the check of OnDestroy so that the pointer cannot outlive the panel. The comparison
    // keeps a refused duplicate from clearing the pointer to the first panel.
    if (instance == this) instance = nullptr;
}

void ViewPanel::Open() {
    // The view may have changed while the window was hidden, so the buttons are set from the
    // camera's state; without the hook the flat view is selected.
    if (projection) projection->Select(perspectiveOn && perspectiveOn() ? 1 : 0);
    if (auto* s = EnvironmentSelector::instance) s->Refresh();
    if (auto* c = CanvasController::instance) c->HideItems();
    if (ourWindow) ourWindow->SlideIn();
}

void ViewPanel::Close() {
    if (auto* s = EnvironmentSelector::instance)
        if (s->optionsSlidingWindow) s->optionsSlidingWindow->SlideOut();
    if (ourWindow)
        ourWindow->SlideOut([] {
            if (auto* c = CanvasController::instance) c->ShowItems();
        });
}

void ViewPanel::GoTo(int where) {
    if (!goToAltitude) return;
    const float ground = groundAltitude ? groundAltitude() : 0;
    switch (where) {
        case 0:
            goToAltitude(ground);
            break;
        case 1:
            goToAltitude(kClouds);
            break;
        case 2:
            goToAltitude(kEdgeOfSpace);
            break;
        // Takes 3 and every number outside 0 to 2.
        default:
            goToAltitude(kSpace);
            break;
    }
}

}  // namespace bw
