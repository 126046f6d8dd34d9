/*
 * Shows and hides the top message bar, trading places with the main controls: they are hidden when
 * the bar slides in and return when it slides out. Each widget is optional and skipped when unset.
 */
#include "game/shell/MessagePanel.h"

#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "game/shell/CanvasController.h"
#include "game/shell/SlidingWindow.h"
#include "game/shell/TextLabel.h"
#include "game/shell/ToggleButton.h"
#include "game/shell/TranslateText.h"
#include "game/shell/UIButton.h"

namespace bw {

MessagePanel* MessagePanel::instance = nullptr;

void MessagePanel::Awake() {
    // A second bar destroys its own object and leaves the first one registered.
    if (instance && instance != this) {
        scene()->Destroy(object());
        return;
    }
    instance = this;
}

void MessagePanel::OnDestroy() {
    // The test keeps a discarded duplicate from clearing the live bar's pointer.
    if (instance == this) instance = nullptr;
}

MessagePanel::~MessagePanel() {
    if (instance == this) instance = nullptr;
}

void MessagePanel::SetTopMessage(const std::string& msg, bool showManyToggle,
                                 bool /*showAutoCenter*/, bool showCancelActionButton) {
    if (cancelActionButton) cancelActionButton->object()->SetActive(showCancelActionButton);
    if (addManyToggle) addManyToggle->object()->SetActive(showManyToggle);
    if (messageText) messageText->text = msg;
    // The message doubles as the translation key, so callers pass the untranslated phrase.
    if (messageTranslator) messageTranslator->SetStringKey(msg);
    if (auto* c = CanvasController::instance) c->HideItems();
    if (topMessageWindow) topMessageWindow->SlideIn();
}

void MessagePanel::CloseTopMessage() {
    if (topMessageWindow) topMessageWindow->SlideOut();
    if (auto* c = CanvasController::instance) c->ShowItems();
}

}  // namespace bw
