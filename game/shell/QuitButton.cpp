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

namespace {

// What the game's Quit button was made with, for the window's close button.
std::function<void()> gQuit;
std::function<bool()> gHasWork;

// True when the game ends at once; false when the player is asked (or already being asked).
bool QuitOrAsk(const std::function<void()>& quit, const std::function<bool()>& hasWork) {
    auto* alert = AlertConfirm::instance;
    if (!alert || !hasWork || !hasWork()) return true;
    if (alert->showing() && alert->message == kQuitQuestion) return false;
    // The alert hides the main controls; Cancel brings them back.
    alert->Setup(AlertType::Choose, kQuitQuestion, quit);
    return false;
}

}  // namespace

UIButton* AddQuitButton(Scene& scene, std::function<void()> quit, std::function<bool()> hasWork) {
    gQuit = quit;
    gHasWork = hasWork;
    if (!quit) return nullptr;
    return AddMenuEntry(scene, "Quit Button", "Quit",
                        [quit = std::move(quit), hasWork = std::move(hasWork)] {
                            if (QuitOrAsk(quit, hasWork)) quit();
                        });
}

bool QuitNowOrAsk() { return !gQuit || QuitOrAsk(gQuit, gHasWork); }

}  // namespace bw
