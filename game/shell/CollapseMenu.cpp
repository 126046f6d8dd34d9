/*
 * Swaps a folded button with a sliding options window, so opening one puts the other away; either
 * may be unset.
 */
#include "game/shell/CollapseMenu.h"

#include "engine/scene/Object.h"
#include "game/shell/SlidingWindow.h"

namespace bw {

void CollapseMenu::ShowOptions() {
    if (showOptionsButton) showOptionsButton->SetActive(false);
    if (optionsWindow) optionsWindow->SlideIn();
}

void CollapseMenu::HideOptions() {
    if (showOptionsButton) showOptionsButton->SetActive(true);
    if (optionsWindow) optionsWindow->SlideOut();
}

// An empty name keeps the previous picture name.
void CollapseMenu::SetButtonSprite(const std::string& s) {
    if (showOptionsImage && !s.empty()) shownSprite = s;
}

}  // namespace bw
