#pragma once
#include "engine/ui/GuiComponent.h"

namespace bw {

/// Draws the on-screen control on its object and forwards the pointer to it: the grab handle
/// (paused only), a push button held while pressed, a toggle flipped by a click, a slider, a
/// joystick pad. The control's rectangle registers as "Control <pid> <setting>", its handle as
/// "Control Grab <pid> <setting>".
class CustomControlView : public GuiComponent {
public:
    CustomControlView() { guiOrder = 5; }
    void OnGUI() override;
};

}  // namespace bw
