#pragma once
#include <array>
#include <memory>

#include "game/core/Part.h"
#include "game/core/PartSettingNames.h"
#include "game/parts/propulsion/PropulsionSettings.h"

namespace bw {

class AudioSource;
class Object;
class EngineBelt;

/// Turns another part (a wheel, a gear) through a belt drawn from its torque handle: torque on
/// the driven part's main body one way or the other, a brake that stops its turning. A belt
/// stretched beyond `maxDistance` snaps.
class Engine : public Part {
public:
    /// Every setting the class reads.
    static constexpr std::array kSettingsRead = {
        PropulsionSettings::kForwardControlSwitch, PropulsionSettings::kReverseControlSwitch,
        PropulsionSettings::kBrakeControlSwitch,   PropulsionSettings::kEnginePower,
        PropulsionSettings::kControlWheel,         PartSettingNames::kSetScale};
    /// The mounted switches: forward (`partSwitches[0]`), reverse (`[1]`), brake (`[2]`).
    Ref<Switch> forwardSwitch, reverseSwitch, brakeSwitch;
    /// The pulley, and the belt: the piece at the pulley, the stretched middle, the far end.
    Ref<Object> spinWheel, beltTx_Middle, beltTx_EngineSide, beltTx_EffectorSide;
    /// Longest belt, world units.
    float maxDistance = 8;
    /// The part driven now (run time only).
    Ref<Part> spinPart;
    /// The editor is drawing the belt.
    bool _handling = false;
    /// The hum it makes while it drives (may be absent).
    Ref<AudioSource> sound;
    /// The torque added this physics step (counter-clockwise positive).
    float torque = 0;

    /// The brake setting as the template has it, for records made before engines had one.
    static std::shared_ptr<PartSetting> TemplateBrakeSetting();

    /// The belt tool's choice: `p` becomes the driven part (null, or this engine: none).
    void PartSelected(Part* p) override;
    /// The editor starts (true) or stops drawing the belt: its pieces show or hide.
    void SetHandlingConnection(bool set);
    void RestoreFromData(std::shared_ptr<PartData> d) override;
    bool RunsAtmosphereRule() const override { return false; }
    std::vector<std::pair<std::string, double>> LiveState() const override;
    /// Whether the belt's pieces show.
    bool BeltShown() const;

protected:
    void OnPartStart() override;
    void OnPartFixedStep() override;

private:
    void Bind();
    void ApplyScale();
    void Reattach();
    void ShowBelt(bool show);
    void ScrollBelt(float dv);
    /// The step's drive and belt; sets `torque`.
    void StepFixed();
};

}  // namespace bw
