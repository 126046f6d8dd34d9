#pragma once
#include "engine/ui/GuiComponent.h"

namespace bw {

/// Draws the tutorial overlay over every other window: the dark boxes around the spotlighted
/// control (they take the pointer, so only the spotlight is live), the block over the target
/// when the step asks for it, and the panel with the step's texts and buttons, placed away from
/// the spotlight. Nothing while an alert asks the player something.
class TutorialsUIView : public GuiComponent {
public:
    /// How dark the boxes are (0 to 1).
    float darkness = 0.6f;

    void OnGUI() override;
};

}  // namespace bw
