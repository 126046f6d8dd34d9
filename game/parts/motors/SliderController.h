#pragma once
#include <array>
#include <memory>
#include <vector>

#include "game/core/Part.h"
#include "game/parts/motors/MotorSettings.h"

namespace bw {

/// A knob on a track that drives number settings of other parts: each step every target's
/// `Value` becomes `Min` + "Slider Value" × (`Max` − `Min`). The targets are (part, setting)
/// pairs kept in "Select Parts"; a wire runs from its antenna to each of them.
class SliderController : public Part {
public:
    static constexpr std::array kSettingsRead = {MotorSettings::kSliderValue,
                                                 MotorSettings::kSelectParts};
    /// One driven setting and the part it belongs to (run time only).
    struct Target {
        Ref<Part> part;
        std::shared_ptr<PartSetting> setting;
    };

    /// The knob and its two ends on the track (their local positions are read).
    Ref<Object> knob, topTx, bottomTx;
    /// Where the wires start.
    Ref<Antenna> ourAntenna;
    std::vector<Ref<Object>> signalWires;
    /// The targets found for "Select Parts"; rebuilt when the counts differ and after a restore.
    std::vector<Target> settingsList;

    /// Finds the targets again: each entry of "Select Parts" whose part exists and whose setting
    /// position names a number setting of it. Other entries are skipped but kept in the setting
    /// (a part may come back with an undo; an index from an old or foreign file may be wrong).
    void RefreshSettingControls();
    /// Adds the setting at `settingIndex` of part `p` to the targets unless it is one already;
    /// false when the part has no number setting there.
    bool AddTarget(Part& p, int settingIndex);
    /// Adds the value handle's setting (on its part) to the targets.
    bool AddFloatHandle(FloatHandle& handle);

    void RestoreFromData(std::shared_ptr<PartData> d) override;
    bool RunsAtmosphereRule() const override { return false; }
    std::vector<std::pair<std::string, double>> LiveState() const override;

protected:
    void OnPartFixedStep() override;
};

}  // namespace bw
