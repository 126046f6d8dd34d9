#pragma once
#include "engine/ui/GuiComponent.h"

namespace bw {

/// Draws the examples window: a row per example with its picture, its title button and its
/// description, and the Close button, hanging from the right edge like the menu.
class ExamplesHelperView : public GuiComponent {
public:
    void OnGUI() override;
};

}  // namespace bw
