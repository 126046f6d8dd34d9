#pragma once
#include <array>

#include "game/core/Part.h"
#include "game/parts/utility/UtilitySettings.h"

namespace bw {

class SprayPaint;

/// Paints the parts its spray touches: while its switch is on the cone grows out of the nozzle
/// and every part that comes into it takes "Paint Color"; off, the cone shrinks to nothing.
class SprayPainter : public Part {
public:
    static constexpr std::array kSettingsRead = {UtilitySettings::kControlSwitch,
                                                 UtilitySettings::kPaintColor};
    Ref<Switch> powerSwitch;
    /// The cone: its picture and trigger area.
    Ref<SprayPaint> spray;

    /// The paint: "Paint Color" fully opaque (white when it holds none).
    Color GetColor() const;
    void RestoreFromData(std::shared_ptr<PartData> d) override;
    std::vector<std::pair<std::string, double>> LiveState() const override;

protected:
    void OnPartStart() override;
    void OnPartFixedStep() override;
};

}  // namespace bw
