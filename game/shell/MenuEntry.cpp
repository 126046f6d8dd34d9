/*
 * Creates a button under the menu panel and wires its press to close the menu before opening what
 * it stands for.
 */
#include "game/shell/MenuEntry.h"

#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "game/shell/SlidingWindow.h"
#include "game/shell/UIButton.h"

namespace bw {

UIButton* AddMenuEntry(Scene& scene, const char* name, const char* text,
                       std::function<void()> open) {
    Object* menu = scene.Find("Menu Panel");
    if (!menu) return nullptr;
    auto* b = scene.CreateObject(name, menu)->AddComponent<UIButton>();
    b->text = text;
    Ref<SlidingWindow> menuWindow = menu->GetComponent<SlidingWindow>();
    b->onClick = [menuWindow, open = std::move(open)] {
        if (menuWindow) menuWindow->SlideOut();
        open();
    };
    // Detaching and reattaching moves the Close button behind the new entry, so it stays last
    // however many entries are added.
    if (Object* close = menu->FindChild("Close Menu Button")) {
        close->SetParent(nullptr, false);
        close->SetParent(menu, false);
    }
    return b;
}

}  // namespace bw
