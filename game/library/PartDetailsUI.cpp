/*
 * Shows one library template in a sliding panel and hands it back to the library when it is to be
 * added.
 */
#include "game/library/PartDetailsUI.h"

#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "game/library/PartTemplate.h"
#include "game/library/PartsLibrary.h"
#include "game/shell/SlidingWindow.h"

namespace bw {

PartDetailsUI* PartDetailsUI::instance = nullptr;

void PartDetailsUI::Awake() {
    if (instance && instance != this) {
        scene()->Destroy(object());
        return;
    }
    instance = this;
}

void PartDetailsUI::OnDestroy() {
    if (instance == this) instance = nullptr;
}

PartDetailsUI::~PartDetailsUI() {
    // Repeats the check in OnDestroy, so `instance` does not dangle if the view is deleted without
    // that call.
    if (instance == this) instance = nullptr;
}

void PartDetailsUI::ShowDetails(std::shared_ptr<PartTemplate> p) {
    if (!p) return;
    seePart = p;
    screenShotImg = p->Icon();
    titleText = p->PartName;
    descriptionText = p->PartDescription;
    if (slidingWindow) slidingWindow->SlideIn();
}

void PartDetailsUI::AddPart() {
    Close();
    // Closing leaves `seePart` set, so it can still be passed on here; if nothing was shown yet it
    // is null, which PartsLibrary::AddPart ignores.
    if (auto* lib = PartsLibrary::instance) lib->AddPart(seePart);
}

void PartDetailsUI::Close() {
    if (slidingWindow) slidingWindow->SlideOut();
}

}  // namespace bw
