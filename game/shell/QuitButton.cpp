#include "game/shell/QuitButton.h"

#include <memory>

#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "game/shell/AlertConfirm.h"
#include "game/shell/CanvasController.h"
#include "game/shell/SlidingWindow.h"
#include "game/shell/UIButton.h"

namespace bw {

UIButton* AddQuitButton(Scene& scene, std::function<void()> quit, std::function<bool()> hasWork) {
    Object* menu = scene.Find("Menu Panel");
    if (!menu || !quit) return nullptr;
    Ref<SlidingWindow> panel = menu->GetComponent<SlidingWindow>();
    Object* o = scene.CreateObject("Quit Button", menu);
    auto* b = o->AddComponent<UIButton>();
    b->text = "Quit";
    b->onClick = [panel, quit = std::move(quit), hasWork = std::move(hasWork)] {
        if (panel) panel->SlideOut();
        auto* alert = AlertConfirm::instance;
        if (!alert || !hasWork || !hasWork()) return quit();
        // The alert hides the main controls; Cancel brings them back.
        alert->Setup(AlertType::Choose, kQuitQuestion, quit);
    };
    // The menu's own close button stays last.
    if (Object* close = menu->FindChild("Close Menu Button")) {
        close->SetParent(nullptr, false);
        close->SetParent(menu, false);
    }
    return b;
}

}  // namespace bw
