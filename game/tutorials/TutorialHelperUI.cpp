/*
 * Fills the help window with a button per tutorial and starts the one pressed. Opening makes the
 * rows if they are still missing, hides the main controls and slides the window in; a press
 * reverses that and then hands the tutorial to the overlay.
 */
#include "game/tutorials/TutorialHelperUI.h"

#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "game/shell/CanvasController.h"
#include "game/shell/SlidingWindow.h"
#include "game/shell/UIButton.h"
#include "game/tutorials/TutorialController.h"
#include "game/tutorials/TutorialsUI.h"

namespace bw {

TutorialHelperUI* TutorialHelperUI::instance = nullptr;

void TutorialHelperUI::Awake() {
    if (instance && instance != this) {
        scene()->Destroy(object());
        return;
    }
    instance = this;
}

void TutorialHelperUI::OnDestroy() {
    if (instance == this) instance = nullptr;
}

TutorialHelperUI::~TutorialHelperUI() {
    if (instance == this) instance = nullptr;
}

void TutorialHelperUI::Fill() {
    auto* controller = TutorialController::instance;
    // The flag is set after this test, so an Open that comes before the controller or the row
    // parent exists leaves the rows to be made by a later one.
    if (filled_ || !controller || !ourRect) return;
    filled_ = true;
    for (size_t i = 0; i < controller->Tutorials.size(); ++i) {
        const std::string name = controller->Tutorials[i].TutorialName;
        auto* b =
            scene()->CreateObject("Tutorial " + name, ourRect.get())->AddComponent<UIButton>();
        b->text = name;
        b->leastWidth = 14;
        Ref<TutorialHelperUI> self = this;
        b->onClick = [self, name] {
            // Looked up again by name at the press: a pointer kept from the filling would dangle
            // if the list had been changed since.
            auto* c = TutorialController::instance;
            const Tutorial* t = c ? c->Find(name) : nullptr;
            if (self && t) self->DoTutorial(*t);
        };
    }
}

void TutorialHelperUI::Open() {
    Fill();
    if (auto* c = CanvasController::instance) c->HideItems();
    if (helpSlidingWindow) helpSlidingWindow->SlideIn();
}

void TutorialHelperUI::DoTutorial(const Tutorial& t) {
    if (helpSlidingWindow) helpSlidingWindow->SlideOut();
    if (auto* c = CanvasController::instance) c->ShowItems();
    if (auto* ui = TutorialsUI::instance) ui->LoadTutorial(t);
}

}  // namespace bw
