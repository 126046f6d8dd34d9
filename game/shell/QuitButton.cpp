#include "game/shell/QuitButton.h"

#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "game/shell/AlertConfirm.h"
#include "game/shell/MenuEntry.h"
#include "game/shell/UIButton.h"

namespace bw {

QuitButton* QuitButton::instance = nullptr;

// The newest game's keeper answers: an older one goes with its scene.
void QuitButton::Awake() { instance = this; }

void QuitButton::OnDestroy() {
    if (instance == this) instance = nullptr;
}

QuitButton::~QuitButton() {
    if (instance == this) instance = nullptr;
}

bool QuitButton::QuitNowOrAsk() {
    auto* alert = AlertConfirm::instance;
    if (!alert || !hasWork || !hasWork()) return true;
    if (alert->showing() && alert->message == kQuitQuestion) return false;
    // The alert hides the main controls; Cancel brings them back.
    alert->Setup(AlertType::Choose, kQuitQuestion, quit);
    return false;
}

void QuitButton::Press() {
    if (QuitNowOrAsk() && quit) quit();
}

UIButton* AddQuitButton(Scene& scene, std::function<void()> quit, std::function<bool()> hasWork) {
    if (!quit) return nullptr;
    UIButton* button = AddMenuEntry(scene, "Quit Button", "Quit", [] {
        if (auto* keeper = QuitButton::instance) keeper->Press();
    });
    // Without a menu the window's close button still asks before work is lost.
    Object* holder = button ? button->object() : scene.CreateObject("Quit");
    auto* keeper = holder->AddComponent<QuitButton>();
    keeper->quit = std::move(quit);
    keeper->hasWork = std::move(hasWork);
    // The menu is built hidden and wakes its buttons only when first opened; the window's close
    // button must find the keeper before that.
    QuitButton::instance = keeper;
    return button;
}

bool QuitNowOrAsk() { return !QuitButton::instance || QuitButton::instance->QuitNowOrAsk(); }

}  // namespace bw
