#pragma once
#include <memory>

#include "engine/ui/GuiComponent.h"

namespace bw {

/// Draws the load panel while its window is shown: a scrolling list of the rows with picture,
/// name, date and their buttons, and a close button. Controls register as "Load Panel",
/// "Load Panel Close", and per row "Row <name>", "Row Load <name>", "Row Delete <name>",
/// "Row Share <name>".
class LoadHelperView : public GuiComponent {
public:
    void OnGUI() override;
    void OnDestroy() override;

private:
    float shownScroll_ = 0;
};

}  // namespace bw
