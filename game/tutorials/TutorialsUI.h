#pragma once
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/ui/ControlRects.h"
#include "game/tutorials/Tutorial.h"

namespace bw {

struct WorldData;

/// The tutorial overlay: runs one tutorial's steps, fades their texts in, darkens the screen
/// around the step's control (a spotlight that glides to it) and finishes a step on its event
/// or on Confirm. One per scene.
class TutorialsUI : public Component {
public:
    /// The live overlay, or null.
    static TutorialsUI* instance;
    /// The heading shown when the last step is done.
    static constexpr const char* kComplete = "Tutorial Complete!";
    /// What a press on the spotlighted control raises, followed by the control's name: a step
    /// spotlighting a button can wait for the press on it.
    static constexpr const char* kPressedPrefix = "Pressed:";

    /// One dark box: its lower-left and upper-right corners as fractions of the screen (0 to 1,
    /// origin lower left).
    struct Box {
        Vector2 min, max;
    };
    /// The eight boxes around the hole.
    enum BoxIndex { Top, TopRight, Right, BottomRight, Bottom, BottomLeft, Left, TopLeft };
    std::array<Box, 8> boxes{};

    /// The darkening is shown (there is a target).
    bool darkenObj = false;
    /// The click-blocking block over the target is shown.
    bool ClearBlock = false;
    /// The overlay is on screen.
    bool overlayShown = false;
    /// The spotlighted control: its name and where it is; none without a target.
    std::string targetName;
    std::optional<ControlRect> targetRect;
    /// The control the finished tutorial spotlights (the overlay's own panel).
    std::string emptyRect = "Tutorial Panel";

    /// The two texts (English keys, shown translated) and their faded-in colours.
    std::string instructionsText, midText;
    Color fullColor{1, 1, 1, 1}, fullShadowColor{0, 0, 0, 0.85f};
    /// The buttons and the next tutorial's title, objects under the overlay.
    Ref<Object> ConfirmButton, NextButton, nextTutorialText;
    /// Shown while a tutorial runs (a hidden overlay offers nothing to end).
    Ref<Object> EndButton;

    float boxSpeed = 8;
    /// Seconds each text takes to fade in, and how far each fade is.
    float titleTravelTime = 1, midTravelTime = 1;
    float titleTime = 0, midTime = 0, titleNormalizedValue = 0, midNormalizedValue = 0;

    /// Index of the current step.
    int step = 0;
    /// The running tutorial and the one offered after it.
    std::optional<Tutorial> tutorial, nextTutorial;
    /// The current step; none after the end.
    std::optional<TutorialStep> tutorialStep;
    /// The listener of the current step's event (0: none) and that event's name.
    int lastListener = 0;
    std::string lastListenerEvent;

    /// The names of the buttons the parts library shows, in order (unset: none).
    std::function<std::vector<std::string>()> libraryButtons;
    /// Hands a decoded project to the delayed restore (unset: the simulation controls').
    std::function<void(std::shared_ptr<WorldData>)> loadSave;

    /// Starts `t` from its first step, loading its prepared project first. Whatever tutorial
    /// ran is ended first, its listener removed. A prepared file that cannot be read leaves
    /// everything as it was; returns why (empty: started).
    std::string LoadTutorial(const Tutorial& t);
    /// Shows a step: listens for its event, resets the fades, shows Confirm when it has one.
    void LoadTutorialStep(const TutorialStep& tstep);
    /// Ends the current step: stops listening, then the next step.
    void StepFinished();
    void NextStep();
    /// "Tutorial Complete!", with the next tutorial's button or a closing Confirm.
    void TutorialFinished();
    /// The confirm button: finishes the step, or closes the overlay after the end.
    void Confirm();
    /// The next button: the tutorial after the finished one.
    void NextTutorial();
    /// Leaves the tutorial at once (the overlay's end button).
    void EndTutorial();
    /// Glides the boxes toward the hole around `target` (screen `screen` pixels) by `dt` seconds.
    void HandleOverlay(const ControlRect& target, Vector2 screen, float dt);
    /// The hole between the boxes in screen pixels.
    ControlRect hole(Vector2 screen) const;
    /// What the current step waits for: its event, "Confirm", or empty when none runs.
    std::string waitingFor() const;
    /// Both texts have faded in completely.
    bool textsFadedIn() const;
    /// The listeners the overlay holds on the event bus (at most one).
    int listeners() const { return lastListener ? 1 : 0; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    ~TutorialsUI() override;

private:
    void StopListening();
    void ChooseTarget();
    void HideOverlay();
    void Show(const Ref<Object>& o, bool on);
    bool snapBoxes_ = true;
    bool fadingHead_ = false, fadingMid_ = false;
    std::string pressStartedOn_;
    int listenToken_ = 0;
};

}  // namespace bw
