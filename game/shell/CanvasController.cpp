#include "game/shell/CanvasController.h"

#include "engine/platform/Settings.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "game/shell/SlidingWindow.h"

namespace bw {

CanvasController* CanvasController::instance = nullptr;

void CanvasController::Awake() {
    if (instance && instance != this) {
        scene()->Destroy(object());
        return;
    }
    instance = this;
}

void CanvasController::OnDestroy() {
    if (instance == this) instance = nullptr;
}

CanvasController::~CanvasController() {
    if (instance == this) instance = nullptr;
}

void CanvasController::Start() {
    if (instance != this) return;
    int stored = Settings::GetInt("Quality Setting", 0);
    if (stored == 0) {
        // First start: settle on the lowest level and remember it.
        stored = 1;
        Settings::SetInt("Quality Setting", stored);
    }
    ApplyQuality(stored);
}

void CanvasController::ApplyQuality(int level) {
    qualityLevel = level;
    if (applyQuality) applyQuality(level);
}

void CanvasController::HideSettingsPanel() {
    if (!settingsPanel || !settingsPanel->shown()) return;
    settingsPanel->SlideOut();
    settingsPanelHidden_ = true;
}

void CanvasController::RestoreSettingsPanel() {
    // Only a panel the canvas itself closed comes back: an empty one never opens.
    if (settingsPanelHidden_ && settingsPanel) settingsPanel->SlideIn();
    settingsPanelHidden_ = false;
}

void CanvasController::HideItems() {
    for (auto& w : menuItems)
        if (w) w->SlideOut();
    HideSettingsPanel();
    if (auto f = hideAds) f();
}

void CanvasController::ShowItems() {
    for (auto& w : menuItems) {
        if (!w) continue;
        if (w->showOnPlayState == worldPlayState ||
            (w->showOnPlayState == PlayState::Any && !w->shown()))
            w->SlideIn();
    }
    RestoreSettingsPanel();
    if (customControlsView) customControlsView->SetActive(false);
    if (auto f = showAds) f();
}

bool CanvasController::ItemsShown() const {
    for (auto& w : menuItems)
        if (w && w->shown()) return true;
    return false;
}

void CanvasController::ForceHide() {
    for (auto& w : menuItems)
        if (w) w->object()->SetActive(false);
    for (auto& o : screenCaptureHideList) {
        if (!o || !o->activeSelf()) continue;
        forceHidden_.push_back(o);
        o->SetActive(false);
    }
}

void CanvasController::UnForceHide() {
    // Only what the picture hid comes back; objects hidden for their own reasons stay hidden.
    for (auto& o : forceHidden_)
        if (o) o->SetActive(true);
    forceHidden_.clear();
    ShowItems();
}

void CanvasController::SetPlayState(PlayState state) {
    worldPlayState = state;
    // The controls view belongs to play: pausing gives the screen back to the build tools, which
    // slide in below with the other windows of a paused world.
    if (state == PlayState::Pause && controlMode == ControlMode::CustomControls) {
        controlMode = ControlMode::Sandbox;
        if (customControlsView) customControlsView->SetActive(false);
    }
    for (auto& w : menuItems) {
        if (!w || w->showOnPlayState == PlayState::Any) continue;
        if (w->showOnPlayState == state) {
            if (!w->shown()) w->SlideIn();
        } else if (w->shown()) {
            w->SlideOut();
        }
    }
}

void CanvasController::SetCustomControls(bool s) {
    controlMode = s ? ControlMode::CustomControls : ControlMode::Sandbox;
    for (auto* w : {&buildToolsPanel, &grabPanel, &clearPanel}) {
        if (!*w) continue;
        if (s)
            (*w)->SlideOut();
        else
            (*w)->SlideIn();
    }
    if (s)
        HideSettingsPanel();
    else
        RestoreSettingsPanel();
    if (customControlsView) customControlsView->SetActive(s);
}

}  // namespace bw
