#pragma once
#include <functional>
#include <string>

#include "engine/scene/Component.h"

namespace bw {

/// A one-shot button, such as the dismount button of vehicles and seats: shown with a label and
/// an action, and gone once pressed.
class ActionButton : public Component {
public:
    /// English caption (drawn through the translator).
    std::string buttonText;
    /// Runs on the next press, then is forgotten.
    std::function<void()> action;

    /// Sets the label and the action and shows the button.
    void SetupButton(const std::string& btnText, std::function<void()> act);
    /// Runs the action once, forgets it and hides the button.
    void DoAction();
};

}  // namespace bw
