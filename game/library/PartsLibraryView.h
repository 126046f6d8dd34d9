#pragma once
#include "engine/ui/GuiComponent.h"

namespace bw {

/// Draws the parts library panel while its window is shown: the way back, a grid of category or
/// part buttons with their icons, and an info button per part. Also draws the details view.
/// Controls register as "Parts Library", "Parts Back", "Parts Close", "Category <name>",
/// "Part <name>", "Info <name>", "Part Details", "Details Add", "Details Close".
class PartsLibraryView : public GuiComponent {
public:
    void OnGUI() override;

private:
    void DrawLibrary();
    void DrawDetails();
};

}  // namespace bw
