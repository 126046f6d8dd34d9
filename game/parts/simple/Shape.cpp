#include "game/parts/simple/Shape.h"

#include "engine/scene/Object.h"

namespace bw {

void Shape::Start() {
    Init();
    scaleSetting = partData->GetSetting("Set Scale");
    if (scaleSetting && scaleSetting->Value > 0)
        transform().SetLocalScale({scaleSetting->Value, scaleSetting->Value, 1});
    ReShapeSnapes();
}

void Shape::RestoreFromData(std::shared_ptr<PartData> d) {
    Part::RestoreFromData(std::move(d));
    scaleSetting = partData->GetSetting("Set Scale");
    ReShapeSnapes();
}

}  // namespace bw
