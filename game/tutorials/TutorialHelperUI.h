#pragma once
#include "engine/scene/Component.h"
#include "game/tutorials/Tutorial.h"

namespace bw {

class SlidingWindow;

/// The help window: one row per tutorial (a press starts it) and the way to the examples.
class TutorialHelperUI : public Component {
public:
    /// The live list, or null.
    static TutorialHelperUI* instance;

    /// Where the rows go.
    Ref<Object> ourRect;
    Ref<SlidingWindow> helpSlidingWindow;

    /// One row per tutorial of the controller, in order (once).
    void Fill();
    /// Opens the help window.
    void Open();
    /// A row's press: the help window goes, the main controls come back, the tutorial starts.
    void DoTutorial(const Tutorial& t);

    void Awake() override;
    void OnDestroy() override;
    ~TutorialHelperUI() override;

private:
    bool filled_ = false;
};

}  // namespace bw
