#pragma once
#include <functional>
#include <string>

#include "engine/scene/Component.h"

namespace bw {

/// An on/off button: shows the enabled or disabled picture and a "disabled" overlay when off.
class ToggleButton : public Component {
public:
    /// English caption (drawn through the translator).
    std::string text;
    /// The overlay shown while off.
    Ref<Object> disabledImage;
    /// Picture names for on and off, and the one shown now.
    std::string enabledSprite, disabledSprite, buttonImage;
    /// Raised with the new state on every change through `Toggle` or `SetTo`.
    std::function<void(bool)> clickEvent;
    bool Enabled = true;

    /// Flips the state.
    void Toggle();
    /// Sets the state.
    void SetTo(bool s);

    void Start() override;

private:
    void Apply();
};

}  // namespace bw
