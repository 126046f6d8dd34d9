#pragma once
#include "engine/ui/GuiComponent.h"

namespace bw {

class SlidingWindow;

/// Draws the achievements page while its window is shown: the status line until the tasks
/// arrive, then one row per task with its bar (or its trophy) and a close button.
class AchievementsUIView : public GuiComponent {
public:
    void OnGUI() override;
};

}  // namespace bw
