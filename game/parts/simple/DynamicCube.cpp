#include "game/parts/simple/DynamicCube.h"

#include "engine/scene/Object.h"
#include "game/parts/simple/SimpleSettings.h"

namespace bw {

void DynamicCube::OnPartStart() { ApplySize(); }

void DynamicCube::RestoreFromData(std::shared_ptr<PartData> d) {
    Part::RestoreFromData(std::move(d));
    ApplySize();
}

void DynamicCube::ApplySize() {
    lengthSetting = partData->GetSetting(SimpleSettings::kLength);
    thicknessSetting = partData->GetSetting(SimpleSettings::kThickness);
    widthSetting = partData->GetSetting(SimpleSettings::kWidth);
    auto v = [](const std::shared_ptr<PartSetting>& s) {
        return s && s->Value > 0 ? s->Value : 1.f;
    };
    transform().SetLocalScale({v(lengthSetting), v(thicknessSetting), v(widthSetting)});
    ReShapeSnapes();
}

}  // namespace bw
