#pragma once
#include <string>

#include "engine/scene/Component.h"

namespace bw {

class SlidingWindow;

/// A menu that folds its options into one button showing the current choice.
class CollapseMenu : public Component {
public:
    /// The window that holds the options.
    Ref<SlidingWindow> optionsWindow;
    /// The folded button that opens the options.
    Ref<Object> showOptionsButton;
    /// The picture on the folded button, and the name of the picture it shows.
    Ref<Object> showOptionsImage;
    std::string shownSprite;

    /// Hides the folded button and slides the options in.
    void ShowOptions();
    /// Shows the folded button and slides the options out.
    void HideOptions();
    /// Shows picture `s` on the folded button (when both exist).
    void SetButtonSprite(const std::string& s);
};

}  // namespace bw
