#pragma once
#include <functional>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"

namespace bw {

class RadioButtons;

/// One choice of a radio-button group.
class RadioButton : public Component {
public:
    /// The value this choice stands for (its place in the group).
    float index = 0;
    /// The colour of its picture: the group's selected or not-selected colour.
    Color buttonImage = Color::white();
    /// English caption (drawn through the translator) and picture name.
    std::string buttonText;
    std::string sprite;
    /// English hint shown while the pointer rests on the button (empty: none).
    std::string tooltip;
    /// Width and height of the button in pixels.
    Vector2 size{96, 40};
    /// Raised with `index` on every press, before the group selects it.
    std::function<void(float)> onClickEvent;
    /// The group it belongs to.
    Ref<RadioButtons> radioButtons;
    /// Draws a picture above the caption into the screen rectangle it is given (left, top,
    /// right, bottom; pixels, y down); unset: a plain choice.
    std::function<void(float, float, float, float)> picture;

    /// Joins group `r`.
    void Setup(RadioButtons* r);
    /// The press: raises `onClickEvent`, then selects this choice in its group.
    void ClickButton();
};

}  // namespace bw
