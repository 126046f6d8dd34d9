#pragma once
#include "engine/ui/GuiComponent.h"

namespace bw {

class AdvancedSettingsPanel;
class EditJointPanel;
class JointSelectorUI;
class Scene;

/// Draws the full settings list while its window is shown: "Settings List" with the name field
/// "Settings Part Name", the rows (controls "Row <setting> ...") and "Close Settings List".
class SettingsListView : public GuiComponent {
public:
    void OnGUI() override;
};

/// Draws the joint editing panel while its window is shown.
class EditJointView : public GuiComponent {
public:
    void OnGUI() override;
};

/// The full settings list with its hidden window; the editor links its actions.
AdvancedSettingsPanel* BuildAdvancedSettingsPanel(Scene& scene);
/// The joint selector ("Joint Selector", ticks "Joint <id>", "Joint Selector Close").
JointSelectorUI* BuildJointSelector(Scene& scene);
/// The joint editing panel ("Edit Joint"), hidden.
EditJointPanel* BuildEditJointPanel(Scene& scene);

}  // namespace bw
