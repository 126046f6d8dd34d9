#include "game/logic/FloatHandle.h"

#include <algorithm>

#include "engine/scene/Object.h"
#include "game/core/Part.h"
#include "game/records/PartSetting.h"

namespace bw {

Part* FloatHandle::GetPart() const {
    return object() ? object()->GetComponentInParent<Part>() : nullptr;
}

float FloatHandle::LeverFraction(const PartSetting& s) {
    // An empty range has no place to show: the lever rests at the bottom instead of dividing by 0.
    if (!(s.Max != s.Min)) return 0;
    float t = (s.Value - s.Min) / (s.Max - s.Min);
    return std::clamp(t, 0.f, 1.f);
}

void FloatHandle::FixedUpdate() {
    Object *lever = leverTx.get(), *bottom = leverBottomTx.get(), *top = leverTopTx.get();
    if (!setting || !lever || !bottom || !top) return;
    float t = LeverFraction(*setting);
    float y0 = bottom->transform.localPosition().y, y1 = top->transform.localPosition().y;
    lever->transform.SetLocalPosition({0, y0 + (y1 - y0) * t, 0});
}

}  // namespace bw
