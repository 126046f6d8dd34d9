/*
 * Holds the ordered tutorial list and identifies a tutorial by its name, so a copy of a record
 * works as well as the listed one. The order decides which tutorial follows another and which one
 * is offered first. The offer goes through the alert, and accepting it hands the first tutorial to
 * the overlay.
 */
#include "game/tutorials/TutorialController.h"

#include "engine/platform/Settings.h"
#include "engine/scene/Scene.h"
#include "game/shell/AlertConfirm.h"
#include "game/shell/CanvasController.h"
#include "game/tutorials/TutorialsUI.h"

namespace bw {

TutorialController* TutorialController::instance = nullptr;

void TutorialController::Awake() {
    if (instance && instance != this) {
        scene()->Destroy(object());
        return;
    }
    instance = this;
}

void TutorialController::OnDestroy() {
    if (instance == this) instance = nullptr;
}

TutorialController::~TutorialController() {
    if (instance == this) instance = nullptr;
}

const Tutorial* TutorialController::GetNext(const Tutorial& current) const {
    // Stopping one short of the end keeps i + 1 a valid index: of three tutorials the last
    // compared is the second, and the third falls through to null. Written as a sum, the test also
    // holds for an empty list.
    for (size_t i = 0; i + 1 < Tutorials.size(); ++i)
        if (Tutorials[i].TutorialName == current.TutorialName) return &Tutorials[i + 1];
    return nullptr;
}

const Tutorial* TutorialController::Find(const std::string& name) const {
    for (const Tutorial& t : Tutorials)
        if (t.TutorialName == name) return &t;
    return nullptr;
}

bool TutorialController::IsInitial(const Tutorial& t) const {
    return !Tutorials.empty() && Tutorials.front().TutorialName == t.TutorialName;
}

bool TutorialController::OfferInitialTutorial() {
    if (Tutorials.empty() || Settings::HasKey(kInitialTutorialKey)) return false;
    auto* alert = AlertConfirm::instance;
    // With no alert the key stays unset, so a later call can still ask.
    if (!alert) return false;
    // Asked once: a player who says no finds the tutorials in the help window.
    Settings::SetInt(kInitialTutorialKey, 0);
    Ref<TutorialController> self = this;
    alert->Setup(AlertType::Choose, kOffer, [self] {
        // The alert took the main controls away; the tutorial needs them.
        if (auto* c = CanvasController::instance) c->ShowItems();
        if (self && !self->Tutorials.empty())
            if (auto* ui = TutorialsUI::instance) ui->LoadTutorial(self->Tutorials.front());
    });
    return true;
}

}  // namespace bw
