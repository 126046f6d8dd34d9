#pragma once
#include <functional>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace bw {

class RadioButtons;
class Scene;
class SlidingWindow;

/// The graphics settings window: the quality level and the on-screen button size, chosen in
/// the window and applied (and remembered) only when the player presses Apply.
class GraphicSettings : public Component {
public:
    /// The single window, or null.
    static GraphicSettings* instance;
    /// Settings-store keys.
    static constexpr const char* kQualityKey = "Quality Setting";
    static constexpr const char* kButtonSizeKey = "Button Size";
    /// Quality levels the window offers (1 the usual, 2 the richer landscape); 0 in the store
    /// means none was ever chosen.
    static constexpr int kLowest = 1, kHighest = 2;
    /// The button size the store holds for the usual size (the slider then shows 1).
    static constexpr float kUsualButtonSize = 100;

    Ref<SlidingWindow> ourWindow;
    /// Slides in while there is something to apply.
    Ref<SlidingWindow> applyButton;
    /// The quality choices (levels 1 and 2) and the button-size choices (factors of the usual
    /// size).
    Ref<RadioButtons> qualitySlider, buttonSizeSlider;
    /// What the window shows now (not yet applied).
    int quality = 1;
    float buttonSize = 1;
    /// Applies a quality level (the canvas controller's); unset: only stored.
    std::function<void(int)> applyQuality;
    /// Applies a button size in store units (100 usual) to the menu grids.
    std::function<void(float)> applyButtonSize;

    /// Makes the "Graphics Window", its "Graphics Apply" window and the menu's "Graphics
    /// Button".
    static GraphicSettings* Build(Scene& scene);

    /// Opens the window showing what is stored (a first-time button size is stored as 100).
    void Open();
    /// The window's choices: nothing is applied yet, the apply button slides in.
    void SetGraphicsQuality(float value);
    void SetButtonSize(float value);
    /// Stores both choices, applies them and slides the apply button out.
    void ApplySettings();
    /// Closes the window; what was not applied is dropped.
    void Close();

    /// The stored quality (0: never chosen) and button size in store units (0: never stored).
    static int StoredQuality();
    static float StoredButtonSize();

    void Awake() override;
    void OnDestroy() override;
    ~GraphicSettings() override;

private:
    void ShowChoices();
};

}  // namespace bw
