#pragma once
#include "engine/math/Color.h"
#include "game/logic/CustomControl.h"

namespace bw {

class Switch;

/// An on-screen push button (on while pressed) or toggle (flips on each press) for an on/off
/// setting. It shows its state in its own picture and on the part's mounted switch.
class CustomButton : public CustomControl {
public:
    /// True for a toggle, false for a push button.
    bool IsToggle = false;
    /// The picture's two looks.
    Color colorOn{0.25f, 0.75f, 0.35f, 1}, colorOff{0.35f, 0.37f, 0.42f, 1};
    /// The part's mounted switch that shows the same setting (its `IndexValue`), or null.
    Ref<Switch> partSwitch;

    PartControlKind kind() const override {
        return IsToggle ? PartControlKind::Toggle : PartControlKind::Button;
    }
    /// Finds the mounted switch, then binds without placing.
    void Setup(Part* p, std::shared_ptr<PartSetting> s) override;
    /// Writes the value and shows it on the picture and the mounted switch.
    void SetState(bool s) override;
    /// A toggle's press: on unless the value is exactly 1.
    void ToggleState();
    /// What the picture shows now.
    bool pictureOn() const { return pictureOn_; }
    Color currentColor() const { return pictureOn_ ? colorOn : colorOff; }

private:
    bool pictureOn_ = false;
};

}  // namespace bw
