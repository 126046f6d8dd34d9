#pragma once
#include <memory>

#include "game/core/Part.h"

namespace bw {

/// A part scaled uniformly by its "Set Scale" setting.
class Shape : public Part {
public:
    std::shared_ptr<PartSetting> scaleSetting;
    Ref<MeshRenderer> meshRenderer;

    void RestoreFromData(std::shared_ptr<PartData> d) override;
    void Start() override;
};

}  // namespace bw
