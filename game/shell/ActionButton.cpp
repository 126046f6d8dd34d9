/*
 * Holds one pending action from SetupButton until DoAction consumes it.
 */
#include "game/shell/ActionButton.h"

#include "engine/scene/Object.h"

namespace bw {

void ActionButton::SetupButton(const std::string& btnText, std::function<void()> act) {
    buttonText = btnText;
    action = std::move(act);
    object()->SetActive(true);
}

void ActionButton::DoAction() {
    // Emptied and hidden before the call, so an action that calls SetupButton again leaves the
    // button shown.
    auto once = std::move(action);
    action = nullptr;
    object()->SetActive(false);
    if (once) once();
}

}  // namespace bw
