/*
 * Polls the keyboard each frame and opens the save or load panel on its Ctrl shortcut. The other
 * panel and the menu are slid out first, so the panels do not overlap.
 */
#include "game/project/SaveHelperShortcuts.h"

#include "engine/input/Input.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "game/project/LoadHelper.h"
#include "game/project/SaveHelper.h"
#include "game/shell/AlertConfirm.h"
#include "game/shell/SlidingWindow.h"

namespace bw {

namespace {

bool CtrlDown(const char* key) {
    return (Input::GetKey("left ctrl") || Input::GetKey("right ctrl")) && Input::GetKeyDown(key);
}

void Hide(const Ref<SlidingWindow>& w) {
    if (w && w->shown()) w->SlideOut();
}

}  // namespace

void SaveHelperShortcuts::Update() {
    if (Input::keyboardCapturedByUI()) return;
    if (auto* a = AlertConfirm::instance; a && a->showing()) return;
    // Save wins when both keys go down in the same frame. Either Ctrl key may be held, but the
    // letter must be newly pressed, so holding it does not reopen the panel.
    bool save = CtrlDown("s"), load = !save && CtrlDown("o");
    if (!save && !load) return;
    SaveHelper* s = SaveHelper::instance;
    LoadHelper* l = LoadHelper::instance;
    if (Object* menu = scene()->Find("Menu Panel"))
        if (auto* w = menu->GetComponent<SlidingWindow>()) Hide(w);
    if (save && s) {
        if (l) Hide(l->slidingWindow);
        s->Open();
    } else if (load && l) {
        if (s) Hide(s->slidingWindow);
        l->Open();
    }
}

}  // namespace bw
