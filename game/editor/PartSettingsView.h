#pragma once
#include "engine/ui/GuiComponent.h"

namespace bw {

class PartSettings;
class Scene;

/// Draws the small settings panel of the selected part while its window is shown. Controls
/// register as "Part Settings", "Layer 2" .. "Layer -2", "Follow Part", "Duplicate Part",
/// "Delete Part", "Remove Joints", "Part Settings List".
class PartSettingsView : public GuiComponent {
public:
    void OnGUI() override;
};

/// The panel object with its window (hidden) and view; the editor links its actions.
PartSettings* BuildPartSettingsPanel(Scene& scene);

}  // namespace bw
