/*
 * Keeps the state of the panel for the selected part and carries out its button actions. `SetPart`
 * is the centre: opening, closing and switching parts pass through it, and it updates selection
 * marks, layer tints and button visibility together. Work beyond the part itself goes through
 * callbacks that others set.
 */
#include "game/editor/PartSettings.h"

#include <algorithm>

#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "game/core/EventManager.h"
#include "game/core/Part.h"
#include "game/core/RopeLink.h"
#include "game/shell/MessagePanel.h"
#include "game/shell/SlidingWindow.h"

namespace bw {

PartSettings* PartSettings::instance = nullptr;

void PartSettings::Open(Part* p) {
    if (instance) instance->SetPart(p);
}

void PartSettings::Awake() {
    if (instance && instance != this) {
        scene()->Destroy(object());
        return;
    }
    instance = this;
}

void PartSettings::OnDestroy() {
    if (instance == this) instance = nullptr;
}

PartSettings::~PartSettings() {
    if (instance == this) instance = nullptr;
}

void PartSettings::Update() {
    // `focusPart` reads as null once its part is destroyed, while the window is still shown; that
    // combination means the part vanished without `SetPart`.
    if (!focusPart && slidingWindow && slidingWindow->shown()) SetPart(nullptr);
}

void PartSettings::SetPart(Part* p) {
    // Raised before the focus moves, so listeners still see the previous part in `focusPart`.
    if (p) EventManager::TriggerEvent("PartSelected:" + p->partData->PartName.value_or(""));
    // Skipped when the same part is picked again, so its selection is not dropped and set anew.
    if (Part* old = focusPart.get(); old && old != p) old->SetSelected(false);
    focusPart = p;
    if (!p) {
        if (slidingWindow) slidingWindow->SlideOut();
        killJointsShown = false;
        RefreshFollow();
        object()->SetActive(false);
        return;
    }
    object()->SetActive(true);
    RefreshTints(p->partData->Z_layer);
    p->SetSelected(true);
    // Dead ropes and null joints are dropped first; otherwise they would make the remove-joints
    // button appear with nothing to remove.
    p->ropes.erase(std::remove_if(p->ropes.begin(), p->ropes.end(), [](auto& r) { return !r; }),
                   p->ropes.end());
    p->connectedJoints.erase(
        std::remove(p->connectedJoints.begin(), p->connectedJoints.end(), nullptr),
        p->connectedJoints.end());
    killJointsShown = !p->ropes.empty() || !p->connectedJoints.empty();
    if (killJointsButton) killJointsButton->SetActive(killJointsShown);
    // Visibility is decided anew on each opening, so a callback set later shows its button the
    // next time a part is focused.
    if (settingsButton) settingsButton->SetActive(static_cast<bool>(showSettings));
    if (logicButton)
        logicButton->SetActive(showLogic && (!p->partSwitches.empty() || !p->partAntennas.empty()));
    partSettingText = p->partData->PartName.value_or("");
    if (slidingWindow) slidingWindow->SlideIn();
    RefreshFollow();
}

void PartSettings::RefreshTints(int z) {
    if (z < -2 || z > 2) return;  // another layer leaves the tints as they are
    // Button i stands for layer 2 - i: for z = 1 only i = 1 gets the selected colour.
    for (int i = 0; i < 5; ++i)
        layerTints[static_cast<size_t>(i)] =
            (2 - i == z) ? layerSelectedColor : layerNotSelectedColor;
}

void PartSettings::RefreshFollow() {
    Part* followed = followedPart ? followedPart() : nullptr;
    bool on = followed && followed == focusPart.get();
    followColor = {1, 1, 1, on ? 1.f : 0.25f};
}

void PartSettings::SetZ(int z) {
    Part* p = focusPart.get();
    if (!p) return;
    p->SetZPosition(z);
    // The buttons show where the part is now.
    RefreshTints(p->partData->Z_layer);
}

void PartSettings::MoveZ(int m) {
    Part* p = focusPart.get();
    if (!p) return;
    p->MoveZ(m);
    RefreshTints(p->partData->Z_layer);
}

void PartSettings::Delete() {
    Part* p = focusPart.get();
    if (!p) return;
    p->DoDestroy();
    SetPart(nullptr);
    // Runs after the part is destroyed and the panel closed, so the step is recorded from the
    // state after the delete.
    if (addSave) addSave();
}

void PartSettings::Duplicate() {
    Part* p = focusPart.get();
    if (!p) return;
    if (auto* bar = MessagePanel::instance) bar->SetTopMessage("Tap To Add", true, false, true);
    // The copy is armed while the part is still focused; closing comes afterwards.
    if (addPart) addPart(p);
    SetPart(nullptr);
}

void PartSettings::ToggleFollow() {
    Part* p = focusPart.get();
    if (p && followPart) followPart(p);
    RefreshFollow();
}

void PartSettings::KillJoints() {
    Part* p = focusPart.get();
    if (!p) return;
    p->KillJoints();
    killJointsShown = false;
    if (killJointsButton) killJointsButton->SetActive(false);
}

void PartSettings::ShowLogic() {
    // Taken before the panel closes, because `SetPart(nullptr)` clears `focusPart`.
    Part* p = focusPart.get();
    SetPart(nullptr);
    if (p && showLogic) showLogic(p);
}

void PartSettings::ShowSettings() {
    Part* p = focusPart.get();
    if (p && showSettings) showSettings(p);
    SetPart(nullptr);
}

}  // namespace bw
