#pragma once
#include "engine/ui/GuiComponent.h"

namespace bw {

/// Draws the report rows above the bottom of the screen (errors red, warnings amber, feedback
/// green), each faded by its slide, and below them one progress row per upload or download.
class ErrorsUIView : public GuiComponent {
public:
    void OnGUI() override;
};

}  // namespace bw
