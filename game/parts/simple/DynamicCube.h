#pragma once
#include <memory>

#include "game/core/Part.h"

namespace bw {

/// A block sized by its "Length" (x), "Thickness" (y) and "Width" (depth) settings.
class DynamicCube : public Part {
public:
    std::shared_ptr<PartSetting> lengthSetting, thicknessSetting, widthSetting;
    Ref<MeshRenderer> meshRenderer;

    void RestoreFromData(std::shared_ptr<PartData> d) override;
    void Start() override;
    /// Scales the block from its settings (missing ones count as 1).
    void ApplySize();
};

}  // namespace bw
