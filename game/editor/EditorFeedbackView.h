#pragma once
#include <string>

#include "engine/ui/GuiComponent.h"

namespace bw {

/// Shows the editor's last feedback line ("Wheeled 2 Objects!") near the bottom of the screen
/// for a few seconds, until the errors panel takes such lines over.
class EditorFeedbackView : public GuiComponent {
public:
    /// Seconds a line stays on screen.
    float showFor = 2.5f;

    void Update() override;
    void OnGUI() override;

private:
    std::string shown_;
    float left_ = 0;
    int seen_ = 0;
};

}  // namespace bw
