#pragma once
#include <array>
#include <memory>
#include <optional>

#include "game/core/Part.h"
#include "game/parts/simple/SimpleSettings.h"

namespace bw {

/// A block sized by its "Length" (x), "Thickness" (y) and "Width" (depth) settings.
class DynamicCube : public Part {
public:
    /// Every setting it reads, besides those every part reads.
    static constexpr std::array kSettingsRead = {
        SimpleSettings::kLength, SimpleSettings::kThickness, SimpleSettings::kWidth};

    std::shared_ptr<PartSetting> lengthSetting, thicknessSetting, widthSetting;
    Ref<MeshRenderer> meshRenderer;

    void RestoreFromData(std::shared_ptr<PartData> d) override;
    void OnPartStart() override;
    /// Scales the block from its settings (missing ones count as 1): width along x, length
    /// along y, thickness in depth, and its texture with it; all at 1 is the template's size.
    void SetSize();

private:
    std::optional<Vector3> templateScale_;
    bool restored_ = false;
};

}  // namespace bw
