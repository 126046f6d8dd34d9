#pragma once
#include <map>

#include "engine/ui/GuiComponent.h"

namespace bw {

class Texture;

/// Draws the parts library panel while its window is shown: the way back, a grid of category or
/// part buttons with their icons, and an info button per part. Also draws the details view.
/// Controls register as "Parts Library", "Parts Back", "Parts Close", "Category <name>",
/// "Part <name>", "Info <name>", "Part Details", "Details Add", "Details Close".
class PartsLibraryView : public GuiComponent {
public:
    void OnGUI() override;

private:
    /// The GL texture of an icon, uploaded on first use (0 without a GL interface backend).
    unsigned TextureId(const Texture* t);
    void DrawLibrary();
    void DrawDetails();
    std::map<const Texture*, unsigned> uploaded_;
};

}  // namespace bw
