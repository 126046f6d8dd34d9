#include "game/records/RopeData.h"

namespace bw {

std::shared_ptr<RopeData> RopeData::Copy() const {
    auto c = std::make_shared<RopeData>(*this);
    if (anchorOffset1) c->anchorOffset1 = anchorOffset1->MakeCopy();
    if (anchorOffset2) c->anchorOffset2 = anchorOffset2->MakeCopy();
    return c;
}

}  // namespace bw
