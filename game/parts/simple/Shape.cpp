#include "game/parts/simple/Shape.h"

#include "engine/scene/Object.h"
#include "game/core/PartSettingNames.h"

namespace bw {

void Shape::OnPartStart() {
    scaleSetting = partData->GetSetting(PartSettingNames::kSetScale);
    if (scaleSetting && scaleSetting->Value > 0)
        transform().SetLocalScale({scaleSetting->Value, scaleSetting->Value, 1});
    ReShapeSnapes();
}

void Shape::RestoreFromData(std::shared_ptr<PartData> d) {
    Part::RestoreFromData(std::move(d));
    scaleSetting = partData->GetSetting(PartSettingNames::kSetScale);
    ReShapeSnapes();
}

}  // namespace bw
