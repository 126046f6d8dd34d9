#include "game/records/PartSetting.h"

namespace bw {

std::shared_ptr<PartSetting> PartSetting::MakeCopy() const {
    auto c = std::make_shared<PartSetting>();
    c->SettingName = SettingName;
    c->PartSettingType = PartSettingType;
    c->Value = Value;
    c->StringValue = StringValue;
    c->IntValue = IntValue;
    c->IndexValue = IndexValue;
    c->Min = Min;
    c->Max = Max;
    c->CustomControlVisible = CustomControlVisible;
    c->UnlockSku = UnlockSku;
    // A setting read from a foreign file may lack its vector; the copy then keeps a fresh one.
    if (Value2D) c->Value2D = Value2D;
    c->stringOptions = stringOptions;
    if (customControlAnchor) c->customControlAnchor = customControlAnchor;
    c->indexListPrimary = indexListPrimary;
    c->indexListSecondary = indexListSecondary;
    c->points.reserve(points.size());
    for (const auto& p : points) c->points.push_back(p ? p->MakeCopy() : nullptr);
    return c;
}

}  // namespace bw
