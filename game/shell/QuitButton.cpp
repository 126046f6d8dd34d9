#include "game/shell/QuitButton.h"

#include <memory>

#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "game/shell/AlertConfirm.h"
#include "game/shell/CanvasController.h"
#include "game/shell/MenuEntry.h"
#include "game/shell/SlidingWindow.h"
#include "game/shell/UIButton.h"

namespace bw {

UIButton* AddQuitButton(Scene& scene, std::function<void()> quit, std::function<bool()> hasWork) {
    if (!quit) return nullptr;
    return AddMenuEntry(scene, "Quit Button", "Quit",
                        [quit = std::move(quit), hasWork = std::move(hasWork)] {
                            auto* alert = AlertConfirm::instance;
                            if (!alert || !hasWork || !hasWork()) return quit();
                            // The alert hides the main controls; Cancel brings them back.
                            alert->Setup(AlertType::Choose, kQuitQuestion, quit);
                        });
}

}  // namespace bw
