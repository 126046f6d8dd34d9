/*
 * A press reports `index` to the listener first, then gives the group the index rounded to a whole
 * place.
 */
#include "game/shell/RadioButton.h"

#include <cmath>

#include "game/shell/RadioButtons.h"

namespace bw {

void RadioButton::Setup(RadioButtons* r) { radioButtons = r; }

void RadioButton::ClickButton() {
    if (auto f = onClickEvent) f(index);
    if (radioButtons) radioButtons->Select(static_cast<int>(std::lround(index)));
}

}  // namespace bw
