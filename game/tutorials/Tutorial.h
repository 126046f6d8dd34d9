#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace bw {

/// How a step finds the control it spotlights.
enum class FindTarget : int32_t {
    Present = 0,        ///< the control named `targetRectName`
    None = 1,           ///< no spotlight
    SimpleObjects = 2,  ///< the first button the parts library shows
    WoodBeam = 3,       ///< the second button the parts library shows
};

/// One step of a tutorial: two texts, an optional spotlight, and what finishes it.
struct TutorialStep {
    /// True: the step waits for `CompleteOnEvent` and the confirm button is hidden. False: the
    /// confirm button is shown and advances the step.
    bool AutoNext = true;
    /// The event name that finishes the step; empty for none.
    std::string CompleteOnEvent;
    /// The heading (English; shown translated) and the second text.
    std::string Instructions, MidText;
    /// The control to spotlight when `findTarget` is `Present`.
    std::string targetRectName;
    FindTarget findTarget = FindTarget::Present;
    /// Covers the spotlighted control with a block that takes its clicks.
    bool blockTargetClicks = false;
};

/// A guided build: its steps, and the prepared project it starts from.
struct Tutorial {
    /// Shown in the list and as the next tutorial's title.
    std::string TutorialName;
    /// At least one.
    std::vector<TutorialStep> TutorialSteps;
    /// The prepared project's file name without extension under "TutorialSaves"; empty: none.
    std::string TutorialFile;
};

/// A shipped example project of the examples list.
struct ExampleReference {
    std::string ExampleTitle, ExampleDescription;
    /// The picture shown beside the row (a data file; empty: none).
    std::string ExampleSprite;
    /// The project file's name without extension under "Examples/Files".
    std::string FileName;
};

}  // namespace bw
