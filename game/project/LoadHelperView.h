#pragma once
#include <map>
#include <memory>

#include "engine/ui/GuiComponent.h"

namespace bw {

class Texture;

/// Draws the load panel while its window is shown: a scrolling list of the rows with picture,
/// name, date and their buttons, and a close button. Controls register as "Load Panel",
/// "Load Panel Close", and per row "Row <name>", "Row Load <name>", "Row Delete <name>",
/// "Row Share <name>".
class LoadHelperView : public GuiComponent {
public:
    void OnGUI() override;
    void OnDestroy() override;

private:
    /// The GL texture of a picture, uploaded on first use (0 without the GL interface backend).
    unsigned TextureId(const std::shared_ptr<Texture>& t);
    /// Frees the GL copies of pictures whose rows are gone.
    void ReleaseUnused();
    struct Uploaded {
        std::weak_ptr<Texture> texture;
        unsigned id = 0;
    };
    std::map<const Texture*, Uploaded> uploaded_;
    float shownScroll_ = 0;
};

}  // namespace bw
