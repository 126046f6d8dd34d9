#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/tasks/Task.h"

namespace bw {

class PartSetting;

/// A slider with a number field and step buttons. It takes two frames to set up, so that the
/// values it is given do not flow back to whoever listens while it is built.
class EasySlider : public Component {
public:
    /// The slider's range and value.
    float minValue = 0, maxValue = 1, value = 0;
    /// What the number field shows.
    std::string inputField;
    /// Called with each new value the slider takes once set up (not rounded).
    std::function<void(float)> onChangeEvent;
    /// False until set up: changes before then reach no listener.
    bool update = false;

    /// Range and value at the end of this frame; listeners hear changes from the end of the next.
    /// The field shows `label` (else the value) at once.
    void Setup(float min, float max, float v, std::optional<std::string> label = std::nullopt);
    /// The setting's Min, Max and Value.
    void Setup(const PartSetting& setting);
    /// One twentieth of the range up or down (clamped to it).
    void ValueUp();
    void ValueDown();
    /// The slider takes the number typed; text that is no number leaves it and shows its value.
    void InputChanged(const std::string& text);
    /// The slider's own change: the field shows it rounded and the listener gets it.
    void SliderChanged(float v);
    /// Slider and field take `f` without telling the listener.
    void ForceValue(float f);
    /// Moves the slider as a player would (clamped; a change notifies).
    void SetSliderValue(float v);

    /// v to two decimals, halves to the even neighbour, as the field writes it ("0.12", "3",
    /// "-1.5").
    static std::string Rounded(float v);

    /// Draws the slider, field and step buttons into the current interface window.
    void OnGUI(const std::string& id);

private:
    Task SetupLater(float min, float max, float v);
    Task EnableLater();
};

}  // namespace bw
