#pragma once
#include <cstdint>
#include <memory>

#include "game/records/LogicConnectionType.h"

namespace bw {

/// The saved half of one logic connection: its two ends by identifier and position, its kind
/// and the signal it carried last. The resolved links belong to the logic controller.
class LogicConnection {
public:
    int32_t OutputPartID = 0;
    int32_t OutputID = 0;
    int32_t InputPartID = 0;
    int32_t InputID = 0;
    LogicConnectionType ConnectionType = LogicConnectionType::PartToPart;
    bool SendOn = false;

    /// A copy of the saved fields.
    std::shared_ptr<LogicConnection> MakeCopy() const {
        return std::make_shared<LogicConnection>(*this);
    }
};

}  // namespace bw
