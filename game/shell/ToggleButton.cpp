/*
 * Keeps an on/off state and brings overlay, listener and picture in line with it.
 */
#include "game/shell/ToggleButton.h"

#include "engine/scene/Object.h"

namespace bw {

void ToggleButton::Start() {
    if (disabledImage) disabledImage->SetActive(!Enabled);
}

void ToggleButton::Toggle() { SetTo(!Enabled); }

void ToggleButton::SetTo(bool s) {
    Enabled = s;
    Apply();
}

void ToggleButton::Apply() {
    if (disabledImage) disabledImage->SetActive(!Enabled);
    // Called through a copy, so the listener may replace `clickEvent`.
    if (auto f = clickEvent) f(Enabled);
    buttonImage = Enabled ? enabledSprite : disabledSprite;
}

}  // namespace bw
