#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "game/shell/CollapseMenu.h"

namespace bw {

class RadioButton;

/// A group of choices of which one is selected; it can fold into one button.
class RadioButtons : public CollapseMenu {
public:
    std::vector<Ref<RadioButton>> buttons;
    Color colorSelected{0.35f, 0.65f, 1.f, 1.f};
    Color colorNotSelected{1.f, 1.f, 1.f, 1.f};
    /// Place of the selected button in `buttons`.
    int selected = 0;
    /// Fold into one button after a choice.
    bool collapse = true;
    /// Raised with the selected place on every `Select`.
    std::function<void(float)> onChange;
    /// Select `selected` when the group starts.
    bool setOnStart = true;
    /// The button copied by `ForceOptions`.
    Ref<RadioButton> childButtonPrefab;
    /// Size of the options area in pixels.
    Vector2 optionsRect{0, 0};

    /// Selects place `s`: colours the buttons, shows its picture when folding, raises `onChange`
    /// and folds.
    void Select(int s);
    /// Replaces the buttons with one copy of `childButtonPrefab` per text.
    void ForceOptions(const std::vector<std::string>& opts);
    /// Makes the options area as wide as all buttons side by side.
    void Init();

    void Start() override;

private:
    std::vector<Ref<Object>> forced_;
};

}  // namespace bw
