#pragma once
#include <memory>
#include <string>

#include "game/parts/common/SwitchTarget.h"

namespace bw {

class Material;
class MeshRenderer;
class Object;
class Part;
class PartSetting;

/// The input point of a part: a lever and a lamp that show an on/off setting (`Value` 1 is on).
/// A tap toggles it; the logic and other parts force it. The part binds it to its setting.
class Switch : public SwitchTarget {
public:
    /// Lever angles about its own x axis, degrees.
    static constexpr float kOffAngle = 45, kOnAngle = 135;

    /// The setting it shows (kind `Switch`), bound by the part; null until then.
    std::shared_ptr<PartSetting> setting;
    /// The lever that tilts, and the lamp with its two looks.
    Ref<Object> knobTx;
    Ref<MeshRenderer> indicatorRenderer;
    std::shared_ptr<Material> materialOn, materialOff;
    /// The label of this input in the logic editor.
    std::string description;

    void SetData(std::shared_ptr<PartSetting> s) { setting = std::move(s); }
    std::shared_ptr<PartSetting> GetData() const { return setting; }
    /// The part among the switch's parents, or null.
    Part* GetPart() const;
    /// Shows a state on lever and lamp without touching the value.
    void SetSwitch(bool s);
    /// The player tapped it: a value of exactly 0 becomes 1, anything else 0; the on-screen
    /// buttons bound to the same setting follow.
    void HitSwitch() override;
    /// Sets the signal from outside (logic, parts): through the on-screen buttons bound to the
    /// setting when there are any, else directly.
    void ForceSwitch(bool s);
    /// What lever and lamp show now.
    bool shownOn() const { return shownOn_; }

    void Awake() override;

private:
    /// `SetState(s)` on every live push button or toggle bound to this very setting; false when
    /// there is none.
    bool SetButtons(bool s);
    bool shownOn_ = false;
};

}  // namespace bw
