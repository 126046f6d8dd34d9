#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/scene/Component.h"
#include "game/shell/PlayState.h"

namespace bw {

class ActionButton;
class SlidingWindow;

/// Who owns the screen while playing: the sandbox tools or the player's on-screen controls.
enum class ControlMode : int32_t { Sandbox = 0, CustomControls = 1 };

/// Knows the main menu windows and shows or hides them together: around dialogs, on play-state
/// changes, for project pictures and when on-screen custom controls take over. One per scene.
class CanvasController : public Component {
public:
    /// The live controller, or null.
    static CanvasController* instance;

    /// Objects hidden while a picture of the project is taken.
    std::vector<Ref<Object>> screenCaptureHideList;
    /// The main menu windows.
    std::vector<Ref<SlidingWindow>> menuItems;
    /// The dismount button of vehicles and seats.
    Ref<ActionButton> actionButton;
    ControlMode controlMode = ControlMode::Sandbox;
    /// The view of the on-screen custom controls.
    Ref<Object> customControlsView;
    /// `settingsPanel` is the part settings panel once the editor has built it.
    Ref<SlidingWindow> buildToolsPanel, simulationControls, settingsPanel, grabPanel, clearPanel;
    /// The world's play state as last told by `SetPlayState`; the world starts paused.
    PlayState worldPlayState = PlayState::Pause;
    /// The graphics quality level applied at start.
    int qualityLevel = 0;
    /// Applies a graphics quality level (the graphics settings set this; none: only recorded).
    std::function<void(int)> applyQuality;
    /// Shows and hides the advert banner with the main controls (unset: no adverts).
    std::function<void()> showAds, hideAds;

    /// Slides every menu window out, and the part settings panel when it is open.
    void HideItems();
    /// Slides in every menu window of the world's play state and every hidden `Any` window, and
    /// the part settings panel when `HideItems` closed it; hides the custom controls view.
    void ShowItems();
    /// Whether any main menu window is shown.
    bool ItemsShown() const;
    /// Deactivates every menu window and every object of `screenCaptureHideList` (before a
    /// picture).
    void ForceHide();
    /// After the picture: reactivates what `ForceHide` hid from `screenCaptureHideList`, then
    /// `ShowItems()`.
    void UnForceHide();
    /// Shows the windows of `state` that are hidden, hides shown windows of the other state;
    /// leaves `Any` windows alone.
    void SetPlayState(PlayState state);
    /// True: on-screen custom controls replace the build tools, settings, grab and clear windows.
    void SetCustomControls(bool s);
    /// Applies a quality level now and remembers it.
    void ApplyQuality(int level);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    ~CanvasController() override;

private:
    void HideSettingsPanel();
    void RestoreSettingsPanel();
    std::vector<Ref<Object>> forceHidden_;
    /// The part settings panel was open when the canvas hid it.
    bool settingsPanelHidden_ = false;
};

}  // namespace bw
